import { formatSmallNumber } from "./small-number";
import type { PreparedSeries } from "./prepare-series";
import type { StackLayout } from "./stacking";
import { niceTicks } from "./ticks";

export interface ScaleOptions {
  width: number;
  height: number;
  from?: number;
  to?: number;
  unit?: string;
  showAxisUnit?: boolean;
  formatValue?: (v: number) => string;
}

export interface Scale {
  width: number;
  height: number;
  /** Time range in seconds. */
  t0: number;
  t1: number;
  ticks: number[];
  tickLabels: string[];
  left: number;
  top: number;
  plotWidth: number;
  plotHeight: number;
  x(t: number): number;
  y(v: number): number;
  /** The inverse of x. */
  timeAt(x: number): number;
}

export const MARGIN_RIGHT = 9;
export const MARGIN_TOP = 8;
export const MARGIN_BOTTOM = 22;

/** The chart height: the wanted one, but at most 148 px on charts narrower than 480 px. */
export function chartHeight(height: number, width: number): number {
  return width < 480 ? Math.min(height, 148) : height;
}

/** Value axis label of a tick. */
export function tickLabel(tick: number, opts: Pick<ScaleOptions, "unit" | "showAxisUnit" | "formatValue">): string {
  if (opts.formatValue) return opts.formatValue(tick);
  const text = formatSmallNumber(tick);
  return opts.showAxisUnit && opts.unit ? text + " " + opts.unit : text;
}

const finite = (n: number | undefined): n is number => typeof n === "number" && Number.isFinite(n);

/**
 * Maps time and value onto the drawing. None when nothing has points or the chart is narrower
 * than 40 px. The time range is widened by `from` and `to`; the value range always holds 0 and
 * every running stack sum; the value axis runs over nice ticks with 2 % of head room.
 */
export function buildScale(prepared: PreparedSeries, stacks: StackLayout, opts: ScaleOptions): Scale | null {
  const { width, height } = opts;
  if (prepared.used.length === 0 || !(width >= 40)) return null;
  let t0 = Infinity;
  let t1 = -Infinity;
  let lo = Math.min(0, stacks.min);
  let hi = Math.max(0, stacks.max);
  for (const s of prepared.used) {
    for (const p of s.points) {
      if (p.t < t0) t0 = p.t;
      if (p.t > t1) t1 = p.t;
      if (p.v < lo) lo = p.v;
      if (p.v > hi) hi = p.v;
    }
  }
  if (finite(opts.from) && opts.from < t0) t0 = opts.from;
  if (finite(opts.to) && opts.to > t1) t1 = opts.to;

  const top = hi * 1.02;
  const ticks = niceTicks(lo, top === 0 ? 1 : top, width < 480 ? 3 : 5);
  if (ticks.length === 0) return null;
  const tickLabels = ticks.map((tick) => tickLabel(tick, opts));
  let left = width < 400 ? 38 : 45;
  for (const label of tickLabels) left = Math.max(left, Math.ceil(label.length * 6.5) + 10);

  const plotWidth = Math.max(0, width - left - MARGIN_RIGHT);
  const plotHeight = Math.max(0, height - MARGIN_TOP - MARGIN_BOTTOM);
  const timeSpan = t1 - t0 || 1;
  const low = ticks[0];
  const valueSpan = ticks[ticks.length - 1] - low || 1;
  return {
    width,
    height,
    t0,
    t1,
    ticks,
    tickLabels,
    left,
    top: MARGIN_TOP,
    plotWidth,
    plotHeight,
    x: (t) => left + ((t - t0) / timeSpan) * plotWidth,
    y: (v) => MARGIN_TOP + plotHeight - ((v - low) / valueSpan) * plotHeight,
    timeAt: (x) => t0 + ((x - left) / (plotWidth || 1)) * timeSpan,
  };
}

/** Whether two scales place every time and value at the same spot. */
export function sameGeometry(a: Scale | null, b: Scale | null): boolean {
  if (a === b) return true;
  if (!a || !b) return false;
  return (
    a.width === b.width &&
    a.height === b.height &&
    a.t0 === b.t0 &&
    a.t1 === b.t1 &&
    a.left === b.left &&
    a.plotWidth === b.plotWidth &&
    a.plotHeight === b.plotHeight &&
    a.ticks.length === b.ticks.length &&
    a.ticks.every((t, i) => t === b.ticks[i])
  );
}
