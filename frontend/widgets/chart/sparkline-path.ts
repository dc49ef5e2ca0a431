import type { ChartPoint } from "./types";

/** The sparkline is drawn 120 units wide and stretched to its container. */
export const SPARK_WIDTH = 120;

export interface SparkPaths {
  line: string;
  /** The region under the line down to the bottom edge. */
  area: string;
}

/**
 * Straight segments through the points, time across 0…120 and values between 2 units from the
 * bottom and 4 from the top of a drawing `height` units high.
 */
export function sparklinePaths(points: readonly ChartPoint[], height: number): SparkPaths {
  if (points.length === 0) return { line: "", area: "" };
  let lo = Infinity;
  let hi = -Infinity;
  for (const p of points) {
    if (p.v < lo) lo = p.v;
    if (p.v > hi) hi = p.v;
  }
  const first = points[0].t;
  const timeSpan = points[points.length - 1].t - first || 1;
  const valueSpan = hi - lo || 1;
  let line = "";
  let x = "";
  let firstX = "";
  for (let i = 0; i < points.length; i++) {
    x = (((points[i].t - first) / timeSpan) * SPARK_WIDTH).toFixed(1);
    const y = (height - 2 - ((points[i].v - lo) / valueSpan) * (height - 6)).toFixed(1);
    if (i === 0) firstX = x;
    line += (i === 0 ? "M" : "L") + x + " " + y;
  }
  return { line, area: `${line}L${x} ${height}L${firstX} ${height}Z` };
}
