import { isRecord } from "../../core/types/loose";
import type { ChartPoint } from "../../widgets/chart";

// The traffic trend of the wall: every project's traffic over the last 24 hours in megabytes per
// hour, from the overview board's usage breakdowns and from the topologies' traffic metrics.

const HOUR = 3600;
const DAY = 86400;
/** Day boundaries of daily counters are those of UTC+8, whatever the local zone. */
const UTC8 = 8 * HOUR;

/** Factors to megabytes. */
export const UNIT_FACTORS: Readonly<Record<string, number>> = {
  B: 0.000001,
  KB: 0.001,
  MB: 1,
  GB: 1000,
  TB: 1000000,
  KiB: 0.001024,
  MiB: 1.048576,
  GiB: 1073.741824,
};

const factorOf = (unit: unknown): number | undefined => (typeof unit === "string" && Object.hasOwn(UNIT_FACTORS, unit) ? UNIT_FACTORS[unit] : undefined);

export interface TrafficSource {
  project: string;
  metric: string;
  /** To megabytes. */
  factor: number;
  /** Running totals that restart at midnight UTC+8. */
  daily: boolean;
  /** Null for a source whose points are still to be read. */
  points: ChartPoint[] | null;
}

/** One quantity in different units counts once: a trailing size suffix reads as "_bytes". */
export function sourceKey(project: string, metric: string): string {
  return JSON.stringify([project, metric.replace(/_(?:[kmgt]i?b|bytes)$/i, "_bytes")]);
}

const text = (value: unknown): string => (typeof value === "string" ? value : "");
const finite = (value: unknown): value is number => typeof value === "number" && Number.isFinite(value);
const list = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);

/** A breakdown that is not of a whole day: the board must be read again for "24h". */
export function needsDayBoard(board: unknown): boolean {
  return list(board).some((w) => {
    if (!isRecord(w) || w.type !== "chart" || !isRecord(w.data) || !isRecord(w.data.breakdown)) return false;
    const { from, to } = w.data.breakdown;
    return !(finite(from) && finite(to) && to - from === DAY);
  });
}

/** Sources with points from the hourly breakdowns of usage widgets in a known unit. */
export function widgetSources(widgets: unknown, into: Map<string, TrafficSource> = new Map()): Map<string, TrafficSource> {
  for (const w of list(widgets)) {
    if (!isRecord(w) || !isRecord(w.data) || !isRecord(w.data.breakdown)) continue;
    const breakdown = w.data.breakdown;
    const factor = factorOf(isRecord(w.config) ? w.config.unit : undefined);
    if (breakdown.step !== HOUR || factor === undefined || !Array.isArray(breakdown.sources) || !finite(breakdown.from)) continue;
    const start = Math.floor(breakdown.from / HOUR) * HOUR;
    for (const s of breakdown.sources) {
      if (!isRecord(s) || text(s.project) === "" || text(s.metric) === "") continue;
      const key = sourceKey(text(s.project), text(s.metric));
      if (into.has(key)) continue;
      const points: ChartPoint[] = [];
      list(s.values).forEach((v, i) => {
        if (v !== null) points.push({ t: start + i * HOUR, v: v as number });
      });
      into.set(key, { project: text(s.project), metric: text(s.metric), factor, daily: false, points });
    }
  }
  return into;
}

/** A topology's traffic metrics, for those not yet known: their points are read afterwards. */
export function topologySources(project: string, topology: unknown, into: Map<string, TrafficSource>): void {
  if (!isRecord(topology)) return;
  const factor = factorOf(topology.traffic_unit === undefined ? "MB" : topology.traffic_unit);
  if (factor === undefined) return;
  for (const g of list(topology.groups)) {
    const metric = isRecord(g) ? text(g.traffic_metric) : "";
    if (metric === "") continue;
    const key = sourceKey(project, metric);
    if (!into.has(key)) into.set(key, { project, metric, factor, daily: topology.daily_totals === true, points: null });
  }
}

const dayOf = (t: number) => Math.floor((t + UTC8) / DAY);
const midnightOf = (t: number) => dayOf(t) * DAY - UTC8;

/**
 * Megabytes per hour of a source within the window ending at `now` (seconds). A daily counter
 * adds its rises within each day: a drop is skipped, the first point of a day only starts the
 * count, unless it comes within the first hour after a midnight inside the window.
 */
export function addHourly(source: TrafficSource, now: number, hours: Map<number, number>): void {
  const windowStart = now - DAY;
  const firstHour = Math.floor(windowStart / HOUR) * HOUR;
  const points = (source.points ?? []).filter((p) => finite(p?.t) && finite(p.v) && p.v >= 0 && p.t <= now).sort((a, b) => a.t - b.t);
  let previous: ChartPoint | null = null;
  for (const p of points) {
    let amount = p.v;
    if (source.daily) {
      if (previous === null || dayOf(previous.t) !== dayOf(p.t)) {
        const midnight = midnightOf(p.t);
        previous = p;
        if (!(p.t - midnight < HOUR && midnight >= windowStart)) continue;
      } else {
        if (p.v < previous.v) continue;
        amount = p.v - previous.v;
        previous = p;
      }
    }
    const hour = Math.floor(p.t / HOUR) * HOUR;
    if (hour >= firstHour) hours.set(hour, (hours.get(hour) ?? 0) + amount * source.factor);
  }
}

export interface TrafficRow {
  id: string;
  name: string;
}

export interface TrafficSeries {
  project: string;
  /** Tells series apart in the chart: the name, with the id after a repeated name. */
  label: string;
  name: string;
  points: ChartPoint[];
  total: number | null;
  color: string;
}

/** The colour of the series at a position: the palette, then golden-angle hues. */
export function seriesColor(position: number): string {
  if (position < 8) return `var(--s${position + 1})`;
  return `hsl(${round((position * 137.508) % 360)} 67% 60%)`;
}

const round = (n: number) => Math.round(n * 1000) / 1000;

/** One series per project row that has a source, in row order; highlighted ones keep their colour, the rest fade to 15 %. */
export function trafficSeries(
  rows: readonly TrafficRow[],
  sources: Iterable<TrafficSource>,
  now: number,
  highlighted: readonly string[] | null,
): TrafficSeries[] {
  const byProject = new Map<string, TrafficSource[]>();
  for (const s of sources) (byProject.get(s.project) ?? byProject.set(s.project, []).get(s.project)!).push(s);
  const names = new Map<string, number>();
  for (const r of rows) names.set(r.name, (names.get(r.name) ?? 0) + 1);
  const out: TrafficSeries[] = [];
  const seen = new Set<string>();
  for (const row of rows) {
    const own = byProject.get(row.id);
    if (!own || seen.has(row.id)) continue;
    seen.add(row.id);
    const hours = new Map<number, number>();
    for (const s of own) addHourly(s, now, hours);
    const points = [...hours].map(([t, v]) => ({ t, v })).sort((a, b) => a.t - b.t);
    const total = points.length > 0 ? points.reduce((sum, p) => sum + p.v, 0) : null;
    const label = (names.get(row.name) ?? 0) > 1 ? `${row.name} · ${row.id}` : row.name;
    out.push({ project: row.id, label, name: row.name, points, total, color: seriesColor(out.length) });
  }
  const lit = new Set(highlighted ?? []);
  if (out.some((s) => lit.has(s.project) && s.points.length > 0)) {
    for (const s of out) if (!lit.has(s.project)) s.color = `color-mix(in srgb, ${s.color} 15%, transparent)`;
  }
  return out;
}

/** The points of a metrics answer: a list of `{t, v}`, or an object holding one under `points`. */
export function metricPoints(answer: unknown): ChartPoint[] {
  const raw = Array.isArray(answer) ? answer : isRecord(answer) ? list(answer.points) : [];
  return raw.filter((p): p is ChartPoint => isRecord(p) && finite(p.t) && finite(p.v));
}
