import type { Point, UsageCurve, UsageFold } from "../core/types/metric";
import type { ChartData, ChartSeries, StatData } from "../core/types/widget";
import { dayNumber } from "./clock";

export function round1(v: number): number {
  return Math.round(v * 10) / 10;
}

/** At most `limit` points: runs of ceil(n ÷ limit) points become one point at the run's first time with its mean. */
export function thin(points: readonly Point[], limit: number): Point[] {
  if (points.length <= limit) return points.slice();
  const run = Math.ceil(points.length / limit);
  const out: Point[] = [];
  for (let i = 0; i < points.length; i += run) {
    const end = Math.min(points.length, i + run);
    let sum = 0;
    for (let j = i; j < end; j++) sum += points[j].v;
    out.push({ t: points[i].t, v: round1(sum / (end - i)) });
  }
  return out;
}

/** The points newer than now − hours, thinned to at most `limit`. */
export function windowOf(points: readonly Point[], now: number, hours = 24, limit = 160): Point[] {
  const from = now - hours * 3600;
  return thin(
    points.filter((p) => p.t > from),
    limit,
  );
}

/** Sum of the values in (end − hours, end], end = now − offset hours. */
export function sumOf(points: readonly Point[], now: number, hours: number, offset = 0): number {
  const end = now - offset * 3600;
  const start = end - hours * 3600;
  let sum = 0;
  for (const p of points) if (p.t > start && p.t <= end) sum += p.v;
  return round1(sum);
}

export function lastOf(points: readonly Point[]): number | null {
  return points.length ? points[points.length - 1].v : null;
}

/** A "sum" stat compares with the period before; any other compares with the start of its spark. */
export function statData(points: readonly Point[], agg: string | undefined, now: number, hours = 24): StatData {
  const spark = windowOf(points, now, hours, 48);
  if (agg === "sum") {
    return { value: sumOf(points, now, hours), previous: sumOf(points, now, hours, hours), spark, at: now };
  }
  return { value: lastOf(points), previous: spark.length ? spark[0].v : null, spark, at: now };
}

export interface ChartEntry {
  metric: string;
  label: string;
  points: readonly Point[];
}

export function chartData(entries: readonly ChartEntry[], now: number, hours = 24): ChartData {
  const series: ChartSeries[] = entries.map((e) => ({ metric: e.metric, label: e.label, points: windowOf(e.points, now, hours) }));
  return { series, from: now - hours * 3600, to: now };
}

export interface FoldOptions {
  mode: UsageCurve | string;
  bucketMinutes: number;
  resetDaily: boolean;
}

/**
 * A running total (restarting at each UTC+8 day when asked). Cumulative points carry the running
 * total; interval points are the sums of their buckets (bucket length aligned down).
 */
export function usageFold(points: readonly Point[], { mode, bucketMinutes, resetDaily }: FoldOptions): UsageFold {
  let total = 0;
  let day = Number.NaN;
  const interval = mode === "interval";
  const bucket = bucketMinutes * 60;
  const out: Point[] = [];
  for (const p of points) {
    if (resetDaily) {
      const d = dayNumber(p.t);
      if (d !== day) {
        day = d;
        total = 0;
      }
    }
    total = round1(total + p.v);
    if (!interval) {
      out.push({ t: p.t, v: total });
      continue;
    }
    const t = Math.floor(p.t / bucket) * bucket;
    const open = out[out.length - 1];
    if (open && open.t === t) open.v = round1(open.v + p.v);
    else out.push({ t, v: p.v });
  }
  return interval ? { mode: "interval", usageBucketMinutes: bucketMinutes, total, points: out } : { mode: "cumulative", total, points: out };
}

/**
 * One number from a run of values by value kind. "increase" adds every rise and counts a fall
 * (a counter reset) as a rise from zero; it needs two values. Unknown kinds take the newest value.
 */
export function aggregate(values: readonly number[], agg: string | undefined): number | null {
  if (values.length === 0) return null;
  switch (agg) {
    case "sum":
      return round1(values.reduce((a, b) => a + b, 0));
    case "avg":
      return Math.round((values.reduce((a, b) => a + b, 0) / values.length) * 100) / 100;
    case "max":
      return Math.max(...values);
    case "increase": {
      if (values.length < 2) return null;
      let rise = 0;
      for (let i = 1; i < values.length; i++) {
        const d = values[i] - values[i - 1];
        rise += d >= 0 ? d : values[i];
      }
      return round1(rise);
    }
    default:
      return values[values.length - 1];
  }
}
