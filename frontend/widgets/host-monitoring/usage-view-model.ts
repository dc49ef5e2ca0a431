import type { ChartPoint } from "../chart";
import { readingOf } from "./number-text";
import { cleanPoints, largestMagnitude } from "./points";
import { readingsOf } from "./readings";
import { metricColor, usageScale, usageValueText, type UsageScale } from "./usage-scale";

/** One metric of a usage answer, ready to draw. */
export interface UsageMetricView {
  metric: string;
  label: string;
  color: string;
  points: ChartPoint[];
  /** The period's value as text, in the metric's own scale. */
  valueText: string;
  /** The scale of its curve, from the largest point. */
  scale: UsageScale;
}

const text = (v: unknown) => (typeof v === "string" ? v : "");

/**
 * The metrics of an answer with their points, colours and texts. Each metric is scaled by its own
 * unit and values, so a byte count never reads in another metric's bit rate; the button's period
 * value (often a sum, above every point) also counts for its scale.
 */
export function usageMetrics(answer: Readonly<Record<string, unknown>>): UsageMetricView[] {
  const metrics = Array.isArray(answer.metrics) ? answer.metrics : [];
  const series = readingsOf(answer.series);
  const seen = new Set<string>();
  const out: UsageMetricView[] = [];
  for (const m of metrics) {
    const entry = readingsOf(m);
    const metric = text(entry.metric);
    if (metric === "" || seen.has(metric)) continue;
    seen.add(metric);
    const s = readingsOf(Object.hasOwn(series, metric) ? series[metric] : undefined);
    const points = cleanPoints(s.points);
    const value = readingOf(s.value);
    const unit = text(entry.unit);
    out.push({
      metric,
      label: text(entry.label) || metric,
      color: metricColor(out.length),
      points,
      valueText: usageValueText(value, usageScale(unit, largestMagnitude(points, value))),
      scale: usageScale(unit, largestMagnitude(points)),
    });
  }
  return out;
}

/** The chosen metric, else the first; undefined without metrics. */
export function shownMetric(metrics: readonly UsageMetricView[], chosen: string | null): UsageMetricView | undefined {
  return metrics.find((m) => m.metric === chosen) ?? metrics[0];
}

/** The curve's points in the scale's units. */
export function scaledPoints(points: readonly ChartPoint[], scale: UsageScale): ChartPoint[] {
  return scale.divisor === 1 ? (points as ChartPoint[]) : points.map((p) => ({ t: p.t, v: p.v / scale.divisor }));
}
