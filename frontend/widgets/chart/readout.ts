import { formatSmallNumber } from "./small-number";
import type { UsedSeries } from "./prepare-series";
import { clock, shortDateTime } from "../../core/format/time";
import type { ChartPoint } from "./types";

/** Seconds from UTC midnight to UTC+8 midnight: the day of daily counters starts then. */
const UTC8 = 8 * 3600;
const DAY = 86400;

/** Start of the UTC+8 calendar day holding t. */
export function utc8DayStart(t: number): number {
  return Math.floor((t + UTC8) / DAY) * DAY - UTC8;
}

export interface ReadoutOptions {
  asOf?: boolean;
  bucketMinutes?: number;
}

/** Bucketed read-outs apply whenever a bucket length is given. */
export function hasBuckets(bucketMinutes: number | undefined): bucketMinutes is number {
  return typeof bucketMinutes === "number" && bucketMinutes > 0;
}

/**
 * The times a pointer can land on: every point of every series for as-of and bucketed read-outs
 * and for charts with bars, else the points of the first series. In series order, so that a
 * tie goes to the earlier entry.
 */
export function candidateTimes(used: readonly UsedSeries[], opts: ReadoutOptions & { hasBars: boolean }): Float64Array {
  const all = opts.asOf || hasBuckets(opts.bucketMinutes) || opts.hasBars;
  const chosen = all ? used : used.slice(0, 1);
  let n = 0;
  for (const s of chosen) n += s.points.length;
  const out = new Float64Array(n);
  let k = 0;
  for (const s of chosen) for (const p of s.points) out[k++] = p.t;
  return out;
}

/** The candidate time nearest to t (the first one on a tie); undefined without candidates. */
export function nearestTime(candidates: Float64Array, t: number): number | undefined {
  let best: number | undefined;
  let distance = Infinity;
  for (let i = 0; i < candidates.length; i++) {
    const d = Math.abs(candidates[i] - t);
    if (d < distance) {
      distance = d;
      best = candidates[i];
    }
  }
  return best;
}

/** Index of the first point at or after t (points.length when none). */
function lowerBound(points: readonly ChartPoint[], t: number): number {
  let lo = 0;
  let hi = points.length;
  while (lo < hi) {
    const mid = (lo + hi) >>> 1;
    if (points[mid].t < t) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

/** Index of the point exactly at t, or -1. */
export function pointIndexAt(points: readonly ChartPoint[], t: number): number {
  const i = lowerBound(points, t);
  return i < points.length && points[i].t === t ? i : -1;
}

/**
 * The point a series shows for the hovered time t.
 * As-of (without buckets): the last point at or before t; a "daily" counter restarts every
 * UTC+8 day, so a point of an earlier day says nothing about t.
 * Otherwise the nearest point (the earlier one on a tie); with buckets only a point exactly at t.
 */
export function readoutPoint(
  s: Pick<UsedSeries, "points" | "counter">,
  t: number,
  opts: ReadoutOptions,
): ChartPoint | undefined {
  const { points } = s;
  if (points.length === 0) return undefined;
  const i = lowerBound(points, t);
  if (opts.asOf && !hasBuckets(opts.bucketMinutes)) {
    // The last point at or before t: past any points exactly at t.
    let j = i;
    while (j < points.length && points[j].t === t) j++;
    const p = points[j - 1];
    if (!p) return undefined;
    if (s.counter === "daily" && utc8DayStart(p.t) !== utc8DayStart(t)) return undefined;
    return p;
  }
  if (hasBuckets(opts.bucketMinutes)) return i < points.length && points[i].t === t ? points[i] : undefined;
  if (i === 0) return points[0];
  if (i === points.length) return points[i - 1];
  return t - points[i - 1].t <= points[i].t - t ? points[i - 1] : points[i];
}

/**
 * Where the tooltip's centre stands: at the hovered time, but no closer than 110 px to either
 * edge (or the middle, on charts narrower than 220 px).
 */
export function tooltipLeft(x: number, width: number): number {
  const min = Math.min(width / 2, 110);
  const max = Math.max(width / 2, width - 110);
  return Math.min(max, Math.max(min, x));
}

/** Below the legend when there is one. */
export function tooltipTop(seriesCount: number): number {
  return seriesCount > 1 ? 28 : 4;
}

export interface HeadingOptions {
  tooltipTime?: (t: number) => string;
  bucketMinutes?: number;
  /** Seconds since 1970. */
  now: number;
}

/** Tooltip heading: the time, or for buckets the span, marked " · 统计中" while it is still open. */
export function tooltipHeading(t: number, opts: HeadingOptions): string {
  if (opts.tooltipTime) return opts.tooltipTime(t);
  if (hasBuckets(opts.bucketMinutes)) {
    const end = t + opts.bucketMinutes * 60;
    return shortDateTime(t) + " – " + clock(end) + (end > opts.now ? " · 统计中" : "");
  }
  return shortDateTime(t);
}

export interface ValueText {
  value: string;
  /** Shown after the value in muted type; empty when there is none. */
  unit: string;
}

/** A read-out value as the tooltip writes it; "—" for no point. */
export function readoutText(
  p: ChartPoint | undefined,
  opts: { formatValue?: (v: number) => string; decimals?: number; unit?: string },
): ValueText {
  if (!p) return { value: "—", unit: "" };
  if (opts.formatValue) return { value: opts.formatValue(p.v), unit: "" };
  return { value: formatSmallNumber(p.v, opts.decimals), unit: opts.unit ?? "" };
}
