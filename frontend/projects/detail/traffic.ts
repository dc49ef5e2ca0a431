import { formatNumber } from "../../core/format";
import type { Topology } from "../../core/types/resource";
import { utc8DayStart } from "../../widgets/chart";
import { isRecord } from "../../core/types/loose";

// The project traffic panel's rules: which groups it asks for, how an answer becomes a series,
// and how totals read. Answers come unchecked: a ready series object or a bare list of points.

const DAY = 86_400;

const finite = (value: unknown) => (typeof value === "number" && Number.isFinite(value) ? value : undefined);
const text = (value: unknown) => (typeof value === "string" && value !== "" ? value : undefined);

export interface TrafficPoint {
  t: number;
  v: number;
}

export interface TrafficGroup {
  name: string;
  metric: string;
}

export interface TrafficPlan {
  /** Requests ("次") rather than traffic. */
  requests: boolean;
  /** Both kinds of group exist, so the panel offers a switch. */
  both: boolean;
  unit: string;
  decimals: 0 | 2;
  daily: boolean;
  groups: TrafficGroup[];
}

/** What the panel shows for a topology, or null when no group carries the chosen metric. */
export function trafficPlan(topology: Topology | null, choseRequests: boolean): TrafficPlan | null {
  if (!topology) return null;
  const traffic = topology.groups.filter((g) => text(g.traffic_metric) !== undefined);
  const requestGroups = topology.groups.filter((g) => text(g.requests_metric) !== undefined);
  const requests = requestGroups.length > 0 && (choseRequests || traffic.length === 0);
  const groups = (requests ? requestGroups : traffic).map((g) => ({
    name: g.name,
    metric: (requests ? g.requests_metric : g.traffic_metric) as string,
  }));
  if (groups.length === 0) return null;
  return {
    requests,
    both: traffic.length > 0 && requestGroups.length > 0,
    unit: requests ? "次" : (text(topology.traffic_unit) ?? "MB"),
    decimals: requests ? 0 : 2,
    daily: topology.daily_totals === true,
    groups,
  };
}

/** The panel's heading after its icon. */
export function trafficHeading(plan: TrafficPlan): string {
  return (plan.groups.length === 1 ? plan.groups[0].name : "项目") + (plan.requests ? "请求量" : "流量");
}

export interface TrafficSeries {
  label: string;
  points: TrafficPoint[];
  total?: number;
  mode?: string;
  bucketMinutes?: number;
  from?: number;
  to?: number;
}

function cleanPoints(value: unknown): TrafficPoint[] {
  if (!Array.isArray(value)) return [];
  const out: TrafficPoint[] = [];
  for (const p of value) {
    const t = finite(isRecord(p) ? p.t : undefined);
    const v = finite(isRecord(p) ? p.v : undefined);
    if (t !== undefined && v !== undefined) out.push({ t, v });
  }
  return out;
}

/**
 * One group's answer as a series. An object is a ready series; a list of points is a running
 * counter, cut under daily display to the current UTC+8 day, whose total is its last kept value.
 * Anything else is a series without samples.
 */
export function trafficSeries(label: string, answer: unknown, daily: boolean, now: number): TrafficSeries {
  if (isRecord(answer)) {
    return {
      label,
      points: cleanPoints(answer.points),
      total: finite(answer.total),
      mode: text(answer.mode),
      bucketMinutes: finite(answer.usageBucketMinutes),
      from: finite(answer.from),
      to: finite(answer.to),
    };
  }
  let points = cleanPoints(answer);
  if (daily) {
    const start = utc8DayStart(now);
    points = points.filter((p) => p.t >= start && p.t < start + DAY);
  }
  return { label, points, total: points.at(-1)?.v, mode: "cumulative" };
}

/**
 * The time axis: the first group's window, else the range up to now. The first group, not the first
 * answer to come: otherwise the axis would follow whichever request happened to finish first.
 */
export function trafficAxis(series: readonly (TrafficSeries | undefined)[], hours: number, now: number): { from: number; to: number } {
  const first = series[0];
  return { from: first?.from ?? now - hours * 3600, to: first?.to ?? now };
}

/** Interval mode (daily display with some interval series) and the first interval series' bucket. */
export function intervalMode(daily: boolean, series: readonly TrafficSeries[]): { interval: boolean; bucketMinutes?: number } {
  const first = daily ? series.find((s) => s.mode === "interval") : undefined;
  return first ? { interval: true, bucketMinutes: first.bucketMinutes } : { interval: false };
}

/** A series' total with the plan's decimals and unit, or undefined without one. */
export function totalText(total: number | undefined, plan: Pick<TrafficPlan, "decimals" | "unit">): string | undefined {
  return total === undefined ? undefined : formatNumber(total, plan.decimals) + " " + plan.unit;
}

export interface TrafficView {
  /** Per group, in group order: its series, or undefined while its answer has not come. */
  series: (TrafficSeries | undefined)[];
  ready: TrafficSeries[];
  axis: { from: number; to: number };
  interval: boolean;
  bucketMinutes?: number;
}

/** The panel's series and chart settings from the groups' answers (undefined while one loads). */
export function trafficView(plan: TrafficPlan, answers: readonly unknown[], hours: number, now: number): TrafficView {
  const series = plan.groups.map((g, i) => (answers[i] === undefined ? undefined : trafficSeries(g.name, answers[i], plan.daily, now)));
  const ready = series.filter((s) => s !== undefined);
  return { series, ready, axis: trafficAxis(series, hours, now), ...intervalMode(plan.daily, ready) };
}
