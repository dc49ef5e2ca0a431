import { curveLabel, formatNumber, rangeLabel } from "../../core/format";
import type { ChartKind, ChartSeries } from "../chart";
import { finite, points, record, records, text, withUnit } from "./read";

// The chart card: series for the time chart, coloured by metric name when the server gave none.

const CYCLES: [test: RegExp, colours: number[]][] = [
  [/mem_|memory/, [2, 7, 4, 8]],
  [/cpu_/, [1, 6, 3, 5]],
  [/disk_/, [3, 6, 4, 1]],
];

/** The series colour a metric name calls for at a series index; undefined keeps the chart's own. */
export function metricColor(metric: string, index: number): string | undefined {
  const cycle = CYCLES.find(([test]) => test.test(metric))?.[1];
  return cycle ? `var(--s${cycle[index % cycle.length]})` : undefined;
}

export function chartKind(kind: unknown): ChartKind {
  return kind === "line" || kind === "bar" ? kind : "area";
}

export function cardSeries(data: unknown): ChartSeries[] {
  return records(record(data).series).map((s, index) => {
    const metric = text(s.metric) ?? "";
    return {
      label: text(s.label) ?? (metric || `系列 ${index + 1}`),
      points: points(s.points),
      color: text(s.color) ?? metricColor(metric, index),
      counter: text(s.counter),
    };
  });
}

/** Compact 120; else the view's height, the configured height, 190. */
export function chartCardHeight(compact: boolean, viewHeight: number | undefined, config: unknown): number {
  if (compact) return 120;
  const own = finite(record(config).height);
  return viewHeight ?? (own !== undefined && own > 0 ? own : 190);
}

/** The curve label above a usage chart, when the data says how its curve is drawn. */
export function usageLabel(data: unknown): string | undefined {
  const d = record(data);
  const curve = text(d.usageCurve);
  return curve ? curveLabel(curve, finite(d.usageBucketMinutes)) : undefined;
}

export interface FeaturedLine {
  current: string;
  peak?: string;
}

/** The "当前 …" line of a featured chart: the first series' latest value and its sampled peak. */
export function featuredLine(config: unknown, data: unknown): FeaturedLine | undefined {
  const c = record(config);
  const d = record(data);
  const first = records(d.series)[0];
  const latest = finite(first?.latest);
  if (c.featured !== true || latest === undefined) return undefined;
  const unit = text(c.unit);
  const decimals = finite(c.decimals);
  const peak = finite(first.peak);
  return {
    current: withUnit(formatNumber(latest, decimals), unit),
    peak: peak === undefined ? undefined : `近 ${rangeLabel(text(d.range) ?? text(c.range))} 采样峰值 ${withUnit(formatNumber(peak, decimals), unit)}`,
  };
}
