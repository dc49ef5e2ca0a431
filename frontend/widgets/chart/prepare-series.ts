import type { ChartKind, ChartPoint, ChartSeries } from "./types";

/** A series that takes part in the drawing: it has at least one usable point. */
export interface UsedSeries {
  /** Position among the used series; also picks the palette colour. */
  index: number;
  label: string;
  points: ChartPoint[];
  color: string;
  kind: ChartKind;
  counter?: string;
  /** Bar series only: the stack it piles onto, counted in order of first appearance. */
  stack: number;
}

export interface PreparedSeries {
  used: UsedSeries[];
  bars: UsedSeries[];
  stackCount: number;
}

/** Palette colour of the i-th used series. */
export function paletteColor(i: number): string {
  return `var(--s${(i % 8) + 1})`;
}

function isUsable(p: ChartPoint | null | undefined): p is ChartPoint {
  return p != null && Number.isFinite(p.t) && Number.isFinite(p.v);
}

/** The points that can be drawn; the same array when all of them can. */
export function usablePoints(points: readonly ChartPoint[] | null | undefined): ChartPoint[] {
  if (!Array.isArray(points)) return [];
  for (let i = 0; i < points.length; i++) {
    if (!isUsable(points[i])) return points.filter(isUsable);
  }
  return points as ChartPoint[];
}

function resolveKind(kind: string | undefined, chartKind: string): ChartKind {
  const k = kind ?? chartKind;
  return k === "bar" || k === "area" ? k : "line";
}

/**
 * Picks the series with points, gives each its colour and kind, and numbers the stacks of the
 * bar series: a stack name counts once, in order of first appearance; a bar series without a
 * name is a stack of its own.
 */
export function prepareSeries(series: readonly ChartSeries[], chartKind: ChartKind = "area"): PreparedSeries {
  const used: UsedSeries[] = [];
  const bars: UsedSeries[] = [];
  const stacks = new Map<string, number>();
  let stackCount = 0;
  for (const s of Array.isArray(series) ? series : []) {
    if (!s) continue;
    const points = usablePoints(s.points);
    if (points.length === 0) continue;
    const index = used.length;
    const kind = resolveKind(s.kind, chartKind);
    let stack = -1;
    if (kind === "bar") {
      if (s.stack == null || s.stack === "") stack = stackCount++;
      else {
        const known = stacks.get(s.stack);
        stack = known ?? stackCount++;
        if (known === undefined) stacks.set(s.stack, stack);
      }
    }
    const u: UsedSeries = {
      index,
      label: String(s.label ?? ""),
      points,
      color: s.color || paletteColor(index),
      kind,
      counter: s.counter,
      stack,
    };
    used.push(u);
    if (kind === "bar") bars.push(u);
  }
  return { used, bars, stackCount };
}

/** Whether two series lists would draw the same (same point lists, by identity). */
export function sameSeriesList(a: readonly ChartSeries[], b: readonly ChartSeries[]): boolean {
  if (a === b) return true;
  if (!Array.isArray(a) || !Array.isArray(b) || a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) {
    const x = a[i];
    const y = b[i];
    if (x === y) continue;
    if (!x || !y) return false;
    if (x.label !== y.label || x.points !== y.points || x.color !== y.color || x.kind !== y.kind || x.stack !== y.stack || x.counter !== y.counter)
      return false;
  }
  return true;
}
