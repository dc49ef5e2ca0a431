import type { UsedSeries } from "./prepare-series";

/** Where each bar segment runs: point i of bar series k spans base[k][i]…top[k][i]. */
export interface StackLayout {
  base: Float64Array[];
  top: Float64Array[];
  /** Smallest and largest running sum (0 when there are no bars). */
  min: number;
  max: number;
}

/**
 * Piles the bar series up in order: within a stack and at one time, positive values pile up
 * from 0 and negative values pile down from 0, each on its own running sum.
 */
export function stackBars(bars: readonly UsedSeries[]): StackLayout {
  const sums = new Map<string, number>();
  const base: Float64Array[] = [];
  const top: Float64Array[] = [];
  let min = 0;
  let max = 0;
  for (const s of bars) {
    const b = new Float64Array(s.points.length);
    const t = new Float64Array(s.points.length);
    for (let i = 0; i < s.points.length; i++) {
      const p = s.points[i];
      const key = `${s.stack}|${p.t}|${p.v < 0 ? "-" : "+"}`;
      const from = sums.get(key) ?? 0;
      const to = from + p.v;
      sums.set(key, to);
      b[i] = from;
      t[i] = to;
      if (to < min) min = to;
      if (to > max) max = to;
    }
    base.push(b);
    top.push(t);
  }
  return { base, top, min, max };
}
