import { areaPath, decimateColumns, rectsPath, smoothPath, type Rect, type XY } from "./paths";
import type { PreparedSeries, UsedSeries } from "./prepare-series";
import type { Scale } from "./scale";
import type { StackLayout } from "./stacking";
import { axisTimeLabels, type AxisTimeLabel } from "./time-labels";

export interface GridLine {
  y: number;
  label: string;
  /** The lowest tick's line is solid, the others dashed. */
  solid: boolean;
}

export interface BarDrawing {
  series: UsedSeries;
  /** One rectangle per point, in point order. */
  rects: Rect[];
  path: string;
}

export interface LineDrawing {
  series: UsedSeries;
  line: string;
  /** Empty for a line series. */
  area: string;
  /** The last point, marked by a dot while nothing is hovered. */
  lastX: number;
  lastY: number;
}

export interface Axes {
  grid: GridLine[];
  times: (AxisTimeLabel & { x: number })[];
}

export interface SeriesPaths {
  bars: BarDrawing[];
  lines: LineDrawing[];
  /** Top opacity of area gradients. */
  areaOpacity: number;
}

/** The widest a bar slot gets, and the share of the plot that bar slots fill at most. */
const SLOT_MAX = 70;
const SLOT_SHARE = 0.72;

function screenPoints(s: UsedSeries, scale: Scale): XY {
  const n = s.points.length;
  const xs = new Float64Array(n);
  const ys = new Float64Array(n);
  for (let i = 0; i < n; i++) {
    xs[i] = scale.x(s.points[i].t);
    ys[i] = scale.y(s.points[i].v);
  }
  return { xs, ys };
}

function drawBars(prepared: PreparedSeries, stacks: StackLayout, scale: Scale): BarDrawing[] {
  let most = 0;
  for (const s of prepared.bars) most = Math.max(most, s.points.length);
  if (most === 0) return [];
  const slot = Math.min(SLOT_MAX, (SLOT_SHARE * scale.plotWidth) / most);
  const share = slot / Math.max(1, prepared.stackCount);
  const minLeft = scale.left;
  const maxLeft = scale.left + scale.plotWidth - slot;
  return prepared.bars.map((s, k) => {
    const rects: Rect[] = new Array(s.points.length);
    for (let i = 0; i < s.points.length; i++) {
      const slotLeft = Math.max(minLeft, Math.min(maxLeft, scale.x(s.points[i].t) - slot / 2));
      const a = scale.y(stacks.base[k][i]);
      const b = scale.y(stacks.top[k][i]);
      rects[i] = { x: slotLeft + s.stack * share, y: Math.min(a, b), w: share, h: Math.abs(a - b) };
    }
    return { series: s, rects, path: rectsPath(rects) };
  });
}

function drawLine(s: UsedSeries, scale: Scale, baseY: number): LineDrawing {
  let xy = screenPoints(s, scale);
  const lastX = xy.xs[xy.xs.length - 1];
  const lastY = xy.ys[xy.ys.length - 1];
  // More points than pixel columns: the extra ones could not be seen anyway.
  if (xy.xs.length > scale.plotWidth) xy = decimateColumns(xy);
  const line = smoothPath(xy);
  return { series: s, line, area: s.kind === "area" ? areaPath(line, xy, baseY) : "", lastX, lastY };
}

/** Grid lines with their value labels, and the time labels. */
export function buildAxes(scale: Scale, timeLabel?: (t: number) => string): Axes {
  return {
    grid: scale.ticks.map((tick, i) => ({ y: scale.y(tick), label: scale.tickLabels[i], solid: i === 0 })),
    times: axisTimeLabels(scale.t0, scale.t1, scale.width, timeLabel).map((l) => ({ ...l, x: scale.x(l.t) })),
  };
}

/** The bar rectangles and the line and area paths of all series at one size. */
export function buildSeriesPaths(prepared: PreparedSeries, stacks: StackLayout, scale: Scale): SeriesPaths {
  const baseY = scale.y(scale.ticks[0]);
  return {
    bars: drawBars(prepared, stacks, scale),
    lines: prepared.used.filter((s) => s.kind !== "bar").map((s) => drawLine(s, scale, baseY)),
    areaOpacity: prepared.used.length > 1 ? 0.2 : 0.26,
  };
}
