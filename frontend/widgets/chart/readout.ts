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

/** The times a pointer can land on, ready for halving. */
export interface Candidates {
  /** Distinct, ascending. */
  times: Float64Array;
  /** The series they come from, in order: a tie goes to the time an earlier one holds. */
  from: readonly Pick<UsedSeries, "points">[];
}

function isAscending(points: readonly ChartPoint[]): boolean {
  for (let i = 1; i < points.length; i++) if (points[i].t < points[i - 1].t) return false;
  return true;
}

/** Two ascending lists of distinct times as one. */
function mergeDistinct(a: Float64Array, b: Float64Array): Float64Array {
  const out = new Float64Array(a.length + b.length);
  let i = 0;
  let j = 0;
  let k = 0;
  while (i < a.length || j < b.length) {
    const t = j >= b.length || (i < a.length && a[i] <= b[j]) ? a[i] : b[j];
    if (i < a.length && a[i] === t) i++;
    if (j < b.length && b[j] === t) j++;
    out[k++] = t;
  }
  return out.subarray(0, k);
}

function distinctTimes(points: readonly ChartPoint[]): Float64Array {
  const out = new Float64Array(points.length);
  let k = 0;
  for (const p of points) if (k === 0 || out[k - 1] !== p.t) out[k++] = p.t;
  return out.subarray(0, k);
}

/** The distinct times of many ascending series, merged pairwise so that many series stay cheap. */
function mergeSeries(lists: Float64Array[]): Float64Array {
  let level = lists;
  while (level.length > 1) {
    const next: Float64Array[] = [];
    for (let i = 0; i < level.length; i += 2) next.push(i + 1 < level.length ? mergeDistinct(level[i], level[i + 1]) : level[i]);
    level = next;
  }
  return level[0] ?? new Float64Array(0);
}

/**
 * The times a pointer can land on: every point of every series for as-of and bucketed read-outs
 * and for charts with bars, else the points of the first series.
 */
export function candidateTimes(used: readonly UsedSeries[], opts: ReadoutOptions & { hasBars: boolean }): Candidates {
  const all = opts.asOf || hasBuckets(opts.bucketMinutes) || opts.hasBars;
  const from = all ? used : used.slice(0, 1);
  let times: Float64Array;
  if (from.every((s) => isAscending(s.points))) times = mergeSeries(from.map((s) => distinctTimes(s.points)));
  else {
    // Out of order: sort them all.
    const sorted = Float64Array.from(from.flatMap((s) => s.points.map((p) => p.t))).sort();
    times = sorted.filter((t, i) => i === 0 || t !== sorted[i - 1]);
  }
  return { times, from };
}

/** Index of the first time at or after t (times.length when none). */
function firstAtOrAfter(times: Float64Array, t: number): number {
  let lo = 0;
  let hi = times.length;
  while (lo < hi) {
    const mid = (lo + hi) >>> 1;
    if (times[mid] < t) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

/** Of two times equally near, the one the earlier series holds (the earlier time within one). */
function firstHeld(from: Candidates["from"], a: number, b: number): number {
  for (const s of from) {
    const hasA = pointIndexAt(s.points, a) >= 0;
    if (hasA || pointIndexAt(s.points, b) >= 0) return hasA ? a : b;
  }
  return a;
}

/** The candidate time nearest to t (the first one on a tie); undefined without candidates. */
export function nearestTime({ times, from }: Candidates, t: number): number | undefined {
  if (times.length === 0) return undefined;
  const i = firstAtOrAfter(times, t);
  if (i === 0) return times[0];
  if (i === times.length) return times[i - 1];
  const before = times[i - 1];
  const after = times[i];
  const toBefore = t - before;
  const toAfter = after - t;
  if (toBefore !== toAfter) return toBefore < toAfter ? before : after;
  return firstHeld(from, before, after);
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
export function readoutPoint(s: Pick<UsedSeries, "points" | "counter">, t: number, opts: ReadoutOptions): ChartPoint | undefined {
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
export function readoutText(p: ChartPoint | undefined, opts: { formatValue?: (v: number) => string; decimals?: number; unit?: string }): ValueText {
  if (!p) return { value: "—", unit: "" };
  if (opts.formatValue) return { value: opts.formatValue(p.v), unit: "" };
  return { value: formatSmallNumber(p.v, opts.decimals), unit: opts.unit ?? "" };
}
