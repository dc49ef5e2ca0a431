import type { ChartPoint } from "../chart";
import { readingOf } from "./number-text";

/**
 * The drawable points of a server's list: only points with finite `t` and `v`, ascending by time,
 * one per time (the later entry of a repeated time wins). The chart expects exactly that.
 */
export function cleanPoints(points: unknown): ChartPoint[] {
  if (!Array.isArray(points)) return [];
  const out: ChartPoint[] = [];
  let sorted = true;
  for (const p of points) {
    if (typeof p !== "object" || p === null) continue;
    const t = readingOf((p as { t?: unknown }).t);
    const v = readingOf((p as { v?: unknown }).v);
    if (t === undefined || v === undefined) continue;
    const last = out[out.length - 1];
    if (last && t <= last.t) sorted = false;
    out.push({ t, v });
  }
  if (sorted) return out;
  // A stable sort keeps repeated times in answer order, so the later one replaces the earlier.
  out.sort((a, b) => a.t - b.t);
  const unique: ChartPoint[] = [];
  for (const p of out) {
    if (unique.length > 0 && unique[unique.length - 1].t === p.t) unique[unique.length - 1] = p;
    else unique.push(p);
  }
  return unique;
}

/** The largest magnitude among the values (and the extras), or undefined without any. */
export function largestMagnitude(points: readonly ChartPoint[], ...extras: (number | undefined)[]): number | undefined {
  let max: number | undefined;
  for (const p of points) max = Math.max(max ?? 0, Math.abs(p.v));
  for (const e of extras) if (e !== undefined) max = Math.max(max ?? 0, Math.abs(e));
  return max;
}
