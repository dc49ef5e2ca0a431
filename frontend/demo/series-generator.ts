import type { Point } from "../core/types/metric";
import { round1 } from "./series-math";

export interface SeriesSpec {
  base: number;
  amplitude: number;
  noise: number;
  hours?: number;
  step?: number;
  floor?: number;
  trend?: number;
  /** Phase of a three-hump daily traffic profile; switches the value to the traffic form. */
  profile?: number;
}

const g = (h: number, mu: number, sigma: number) => Math.exp(-(((h - mu) / sigma) ** 2));

/**
 * Points oldest first, one step apart, the newest at now rounded down to the step. Every point draws
 * once for its noise (also when the curve is flat), and a profile draws a second time, so the order of
 * generation fixes every curve.
 */
export function generateSeries(spec: SeriesSpec, draw: () => number, now: number, hourOf: (t: number) => number): Point[] {
  const { base, amplitude, noise, hours = 24, step = 300, floor, trend = 0, profile } = spec;
  const count = Math.floor((hours * 3600) / step) + 1;
  const newest = Math.floor(now / step) * step;
  const points: Point[] = new Array(count);
  for (let i = 0; i < count; i++) {
    const t = newest - (count - 1 - i) * step;
    const h = hourOf(t);
    let v = base + amplitude * Math.sin(((h - 8) / 24) * 2 * Math.PI) + (draw() - 0.5) * noise + trend * i;
    if (profile !== undefined) {
      const r = profile;
      const s = 0.09 + 0.45 * g(h, 9 + r, 1.8) + 0.76 * g(h, 14 - r, 2.2) + 0.68 * g(h, 19 + r, 2.1);
      v = base * s * (1 + 0.15 * Math.sin(2.6 * h + r) + 0.1 * Math.cos(4.1 * h - r)) + (draw() - 0.5) * noise;
    }
    if (floor !== undefined && v < floor) v = floor;
    points[i] = { t, v: round1(v) };
  }
  return points;
}
