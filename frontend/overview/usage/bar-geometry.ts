import { barBase, type BarWindow } from "./bar-labels";
import type { UsageGroup } from "./groups";
import type { UsagePoint } from "./total-line";
import { niceStep } from "./usage-text";

// Geometry of the stacked bars in a drawing 1000 wide and 100 high (stretched to the panel):
// one path per group holding all its segments, and one smooth path per line.

export const W = 1000;
export const H = 100;

export interface BarLine {
  id: string;
  label: string;
  color: string;
  points: UsagePoint[];
  /** All of the line's series restart daily. */
  daily?: boolean;
}

/** The largest value of a list of lines (0 without any). */
export function lineMax(lines: readonly BarLine[]): number {
  let max = 0;
  for (const l of lines) for (const p of l.points) if (p.v > max) max = p.v;
  return max;
}

export function largest(values: readonly (number | null)[]): number {
  let max = 0;
  for (const v of values) if (v != null && v > max) max = v;
  return max;
}

export interface Axes {
  left: number;
  right: number;
}

export function axisSteps(totals: readonly (number | null)[], lines: readonly BarLine[]): Axes {
  return { left: niceStep(largest(totals)), right: niceStep(lineMax(lines)) };
}

const r1 = (n: number) => Math.round(n * 10) / 10;

/** One path per group: a rectangle per bar where the group's value is above 0, stacked in group order. */
export function segmentPaths(groups: readonly UsageGroup[], bars: number, leftStep: number): string[] {
  const base = new Float64Array(bars);
  const width = W / Math.max(1, bars);
  const scale = H / (4 * leftStep);
  return groups.map((g) => {
    let d = "";
    for (let i = 0; i < bars; i++) {
      const v = g.values[i];
      if (v == null || !(v > 0)) continue;
      const y0 = H - base[i] * scale;
      base[i] += v;
      const y1 = H - base[i] * scale;
      d += `M${r1(i * width)} ${r1(y0)}H${r1((i + 1) * width)}V${r1(y1)}H${r1(i * width)}Z`;
    }
    return d;
  });
}

/** Where a line point sits: x as a share of the width, y as a share of the height from the top. */
export function linePosition(window: BarWindow, bars: number, rightStep: number, p: UsagePoint): { x: number; y: number } {
  return {
    x: (p.t - barBase(window)) / window.step / Math.max(1, bars),
    y: 1 - p.v / (4 * rightStep),
  };
}

/**
 * A smooth line: each segment a cubic curve with its control points at one and two thirds of the
 * horizontal distance, at the previous and the next height. With `area` the region under it.
 */
export function linePath(window: BarWindow, bars: number, rightStep: number, points: readonly UsagePoint[]): { line: string; area: string } {
  if (!points.length) return { line: "", area: "" };
  const xy = points.map((p) => {
    const { x, y } = linePosition(window, bars, rightStep, p);
    return [r1(x * W), r1(y * H)] as const;
  });
  let line = `M${xy[0][0]} ${xy[0][1]}`;
  for (let i = 1; i < xy.length; i++) {
    const [px, py] = xy[i - 1];
    const [x, y] = xy[i];
    const d = (x - px) / 3;
    line += `C${r1(px + d)} ${py} ${r1(px + 2 * d)} ${y} ${x} ${y}`;
  }
  const area = `${line}L${xy[xy.length - 1][0]} ${H}L${xy[0][0]} ${H}Z`;
  return { line, area };
}

/** The point of a line under bar i (the last one that falls in it), else none. Points are in time order. */
export function pointInBar(window: BarWindow, points: readonly UsagePoint[], bar: number): UsagePoint | undefined {
  const base = barBase(window);
  const end = base + (bar + 1) * window.step;
  // The last point before the bar's end, by halving.
  let lo = 0;
  let hi = points.length;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (points[mid].t < end) lo = mid + 1;
    else hi = mid;
  }
  const p = points[lo - 1];
  return p && Math.floor((p.t - base) / window.step) === bar ? p : undefined;
}

/** The group whose segment lies at a height (a share of the plot from the bottom) in bar i. */
export function groupAtHeight(groups: readonly UsageGroup[], bar: number, leftStep: number, share: number): UsageGroup | undefined {
  const level = share * 4 * leftStep;
  let sum = 0;
  for (const g of groups) {
    const v = g.values[bar];
    if (v == null || !(v > 0)) continue;
    sum += v;
    if (level <= sum) return g;
  }
  return undefined;
}

/**
 * Where each line's dot stands at bar `bar` (at its last point when no bar is marked), in the
 * drawing's units with one decimal; null for a line without a point in that bar.
 */
export function lineDots(
  window: BarWindow,
  bars: number,
  rightStep: number,
  lines: readonly BarLine[],
  bar: number | null,
): ({ x: string; y: string } | null)[] {
  return lines.map((l) => {
    const p = bar !== null ? pointInBar(window, l.points, bar) : l.points[l.points.length - 1];
    if (!p) return null;
    const { x, y } = linePosition(window, bars, rightStep, p);
    return { x: (x * W).toFixed(1), y: (y * H).toFixed(1) };
  });
}
