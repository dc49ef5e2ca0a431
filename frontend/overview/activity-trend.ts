import { curveLabel } from "../core/format";
import type { ChartKind, ChartSeries } from "../widgets/chart";
import { isRecord, num, records, str } from "./read-overview";

// The activity trend: its window, span choices and the distribution of recent activity.

export interface TrendWindow {
  /** Seconds. */
  to: number;
  hours: number;
  bucketMinutes?: number;
}

/** The window of the trend: the chart widget's `from`–`to` (24 hours without `from`), else the last 24 hours. */
export function trendWindow(data: unknown, now: number): TrendWindow {
  const d = isRecord(data) ? data : {};
  const to = num(d.to) ?? now;
  const from = num(d.from);
  const hours = from !== undefined && from < to ? (to - from) / 3600 : 24;
  const bucket = num(d.usageBucketMinutes);
  return { to, hours, bucketMinutes: bucket !== undefined && bucket > 0 ? bucket : undefined };
}

/** 1, 6 and 24 hours where shorter than the window, then the whole window. */
export function spanChoices(windowHours: number): number[] {
  return [...[1, 6, 24].filter((h) => h < windowHours), windowHours];
}

const oneDecimal = (n: number) => String(Math.round(n * 10) / 10);

/** "30m" under an hour, "7 天" for whole days above one, else hours with at most one decimal: "1.5h". */
export function spanLabel(hours: number): string {
  if (hours < 1) return `${Math.round(hours * 60)}m`;
  if (hours > 24 && hours % 24 === 0) return `${hours / 24} 天`;
  return `${oneDecimal(hours)}h`;
}

/** The start of a span: its length before the end, rounded down to the bucket length when there is one. */
export function spanStart(window: TrendWindow, hours: number): number {
  const start = window.to - hours * 3600;
  const bucket = window.bucketMinutes ? window.bucketMinutes * 60 : 0;
  return bucket ? Math.floor(start / bucket) * bucket : start;
}

/** Seconds of an activity time (an ISO text or seconds), or undefined when it cannot be read. */
export function activitySeconds(at: unknown): number | undefined {
  if (typeof at === "number") return Number.isFinite(at) ? at : undefined;
  if (typeof at !== "string" || at === "") return undefined;
  const ms = Date.parse(at);
  return Number.isFinite(ms) ? ms / 1000 : undefined;
}

/**
 * 24 points over the span before `end`: point i sits at start + (i + 0.5) × s × 150 and counts the
 * entries with a time in (e − s × 75, e + s × 75], so the points split the span evenly.
 */
export function activityDistribution(times: readonly (number | undefined)[], end: number, spanHours: number): { t: number; v: number }[] {
  const start = end - spanHours * 3600;
  const half = spanHours * 75;
  return Array.from({ length: 24 }, (_, i) => {
    const e = start + (i + 0.5) * spanHours * 150;
    let v = 0;
    for (const t of times) if (t !== undefined && t > e - half && t <= e + half) v += 1;
    return { t: e, v };
  });
}

export interface TrendView {
  title: string;
  note?: string;
  series: ChartSeries[];
  kind: ChartKind;
  unit?: string;
  decimals?: number;
  height: number;
  /** Seconds: where the chart's time axis starts. */
  from: number;
}

const KINDS: readonly string[] = ["line", "area", "bar"];

/** What the trend draws for a span: the chart widget's series cut to the span's start, or the activity distribution. */
export function trendView(widget: unknown, activity: readonly unknown[], window: TrendWindow, span: number): TrendView {
  if (!isRecord(widget)) {
    const times = activity.map((a) => activitySeconds(isRecord(a) ? a.at : undefined));
    return {
      title: "近期动态分布",
      note: `按最近 ${activity.length} 条动态统计`,
      series: [{ label: "近期动态", points: activityDistribution(times, window.to, span), kind: "bar" }],
      kind: "bar",
      unit: "条",
      height: 213,
      from: window.to - span * 3600,
    };
  }
  const config = isRecord(widget.config) ? widget.config : {};
  const data = isRecord(widget.data) ? widget.data : {};
  const start = spanStart(window, span);
  const series: ChartSeries[] = records(data.series).map((x, i) => ({
    label: str(x.label) || str(x.metric) || `#${i + 1}`,
    color: str(x.color) || undefined,
    counter: str(x.counter) || undefined,
    points: records(x.points).flatMap((p) => {
      const t = num(p.t);
      const v = num(p.v);
      return t !== undefined && v !== undefined && t >= start ? [{ t, v }] : [];
    }),
  }));
  const curve = str(data.usageCurve);
  return {
    title: str(widget.title) + (curve ? ` · ${curveLabel(curve, window.bucketMinutes)}` : ""),
    series,
    kind: (KINDS.includes(str(config.kind)) ? config.kind : "area") as ChartKind,
    unit: str(config.unit),
    decimals: num(config.decimals),
    height: num(isRecord(config.view) ? config.view.height : undefined) ?? 213,
    from: start, // where the series are cut: an axis from the unrounded start would clip the first bucket
  };
}
