// The ctx object a widget function receives. Built only from the payload and the widget data;
// the drawing components are handed in by the runtime.

import { formatNumber } from "../core/format";
import { buildLines, isRecord, metricValue, seriesPoints, type Data, type Line } from "./lines";
import type { ThemeRecord } from "./theme-record";
import { buildUsage, type Usage } from "./usage";

export interface Components {
  Sparkline: unknown;
  TimeChart: unknown;
  Gauge: unknown;
  HourBars: unknown;
}

export interface WidgetContext extends Components {
  title: string;
  unit: string;
  height?: number;
  widget: unknown;
  lines: Line[];
  usage: Usage;
  metric: (name: string) => unknown;
  series: (name: string) => unknown;
  data: unknown;
  tasks: unknown[];
  fmt: (value: unknown, decimals?: number) => string;
  theme: ThemeRecord;
}

export interface PayloadView {
  data: unknown;
  theme: ThemeRecord;
  title: string;
  unit: string;
  height?: number;
}

/** The chart lines and usage: from the payload's data, once per frame load. */
export function derivedFromPayload(payload: PayloadView): { data: Data; lines: Line[]; usage: Usage } {
  const data = isRecord(payload.data) ? payload.data : {};
  const lines = buildLines(data, payload.title);
  return { data, lines, usage: buildUsage(data, lines) };
}

export function fmt(value: unknown, decimals?: number): string {
  return formatNumber(typeof value === "number" ? value : null, typeof decimals === "number" ? decimals : undefined);
}

/** `widget` is the payload's data, or in board mode the board data last received. */
export function buildContext(payload: PayloadView, widget: unknown, components: Components): WidgetContext {
  const { data, lines, usage } = derivedFromPayload(payload);
  const own = isRecord(widget) ? widget : {};
  return {
    title: payload.title,
    unit: payload.unit,
    height: payload.height,
    widget,
    lines,
    usage,
    metric: (name) => metricValue(data, lines, String(name)),
    series: (name) => seriesPoints(data, lines, String(name)),
    data: data.data,
    tasks: Array.isArray(own.tasks) ? own.tasks : [],
    fmt,
    theme: payload.theme,
    ...components,
  };
}
