import { MISSING } from "../../core/format";
import type { ChartPoint, ChartSeries } from "../chart";
import { isRecord } from "../../core/types/loose";

/** Numbers on the public board: Chinese locale form, at most two decimals, "—" when missing. */
export function numberText(value: unknown): string {
  return typeof value === "number" && Number.isFinite(value) ? value.toLocaleString("zh-CN", { maximumFractionDigits: 2 }) : MISSING;
}

/** Points of outside input: finite {t, v} pairs, ascending by time. */
export function pointsOf(value: unknown): ChartPoint[] {
  if (!Array.isArray(value)) return [];
  const points: ChartPoint[] = [];
  let sorted = true;
  for (const p of value) {
    if (!isRecord(p) || typeof p.t !== "number" || typeof p.v !== "number" || !Number.isFinite(p.t) || !Number.isFinite(p.v)) continue;
    if (points.length > 0 && p.t < points[points.length - 1].t) sorted = false;
    points.push({ t: p.t, v: p.v });
  }
  return sorted ? points : points.sort((a, b) => a.t - b.t);
}

/** The series of a trend card's data: a list of {label, points}, or an object of points by name. */
export function seriesOf(value: unknown): ChartSeries[] {
  if (Array.isArray(value)) {
    return value.filter(isRecord).map((s, i) => ({
      label: typeof s.label === "string" && s.label ? s.label : typeof s.metric === "string" && s.metric ? s.metric : `序列 ${i + 1}`,
      points: pointsOf(s.points),
    }));
  }
  if (isRecord(value)) return Object.entries(value).map(([label, points]) => ({ label, points: pointsOf(points) }));
  return [];
}

/** A meter's fill: the value clamped to 0..100. */
export const meterFill = (value: number | null): number => (value === null ? 0 : Math.min(100, Math.max(0, value)));
