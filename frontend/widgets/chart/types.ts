/** One sample: `t` in seconds since 1970, `v` the value. */
export interface ChartPoint {
  t: number;
  v: number;
}

export type ChartKind = "line" | "area" | "bar";

/** One series of the time chart. `label` also tells series apart in the drawing. */
export interface ChartSeries {
  label: string;
  /** Ascending by time. */
  points: ChartPoint[];
  /** Any CSS colour; else the series palette. */
  color?: string;
  /** Else the chart's kind. */
  kind?: ChartKind;
  /** Bars of the same stack name pile up; a bar series without one stacks alone. */
  stack?: string;
  /** "daily", "total", "interval", …: a "daily" counter restarts every UTC+8 day. */
  counter?: string;
}

export interface TimeChartProps {
  series: ChartSeries[];
  /** Default "area". */
  kind?: ChartKind;
  /** Default empty. */
  unit?: string;
  decimals?: number;
  /** Default 190; at most 148 on charts narrower than 480 px. */
  height?: number;
  /** Seconds; widen the time axis, never narrow it. */
  from?: number;
  to?: number;
  timeLabel?: (t: number) => string;
  tooltipTime?: (t: number) => string;
  /** Append the unit to the value axis labels. */
  showAxisUnit?: boolean;
  /** Used for axis labels and read-outs instead of the number format. */
  formatValue?: (v: number) => string;
  /** Default true; the legend needs at least two series. */
  showLegend?: boolean;
  /** Read out the last sample at or before the hovered time. */
  asOf?: boolean;
  /** Length of the aggregation buckets the points stand for. */
  bucketMinutes?: number;
}

export interface SparklineProps {
  points: ChartPoint[];
  /** Default 34. */
  height?: number;
  /** Default var(--s1). */
  color?: string;
  /** Default true. */
  fill?: boolean;
}
