// Path builders of the time chart. Input coordinates are pixels; the path texts count in tenths
// of a pixel as whole numbers (drawn inside a scale(0.1) group): finer than any screen shows,
// and whole numbers turn into text several times faster than fractions, which is most of the
// cost of building a path of thousands of points.

/** Path units per pixel. */
export const PATH_SCALE = 10;

const r = (n: number) => Math.round(n * PATH_SCALE);

/** Screen positions of a series, in point order. */
export interface XY {
  xs: Float64Array;
  ys: Float64Array;
}

/**
 * Keeps at most four points per pixel column: the first, the lowest, the highest and the last,
 * in their order. A line through them looks the same as a line through all points.
 */
export function decimateColumns({ xs, ys }: XY): XY {
  const n = xs.length;
  const ox = new Float64Array(n);
  const oy = new Float64Array(n);
  let m = 0;
  let i = 0;
  while (i < n) {
    const column = Math.floor(xs[i]);
    let j = i + 1;
    let lo = i;
    let hi = i;
    while (j < n && Math.floor(xs[j]) === column) {
      if (ys[j] < ys[lo]) lo = j;
      if (ys[j] > ys[hi]) hi = j;
      j++;
    }
    const last = j - 1;
    if (last - i < 4) {
      for (let k = i; k <= last; k++) {
        ox[m] = xs[k];
        oy[m++] = ys[k];
      }
    } else {
      let previous = -1;
      for (const k of [i, Math.min(lo, hi), Math.max(lo, hi), last]) {
        if (k === previous) continue;
        previous = k;
        ox[m] = xs[k];
        oy[m++] = ys[k];
      }
    }
    i = j;
  }
  return { xs: ox.subarray(0, m), ys: oy.subarray(0, m) };
}

/**
 * A smooth line through the points: each point is reached by a cubic curve whose control points
 * lie one third and two thirds of the way along, level with the previous and the next point, so
 * the line leaves and enters every point horizontally and never overshoots in time.
 */
export function smoothPath({ xs, ys }: XY): string {
  const n = xs.length;
  if (n === 0) return "";
  const parts: string[] = new Array(n);
  parts[0] = "M" + r(xs[0]) + " " + r(ys[0]);
  for (let i = 1; i < n; i++) {
    const x = xs[i];
    const y = ys[i];
    const d = (x - xs[i - 1]) / 3;
    parts[i] = "C" + r(x - 2 * d) + " " + r(ys[i - 1]) + " " + r(x - d) + " " + r(y) + " " + r(x) + " " + r(y);
  }
  return parts.join("");
}

/** Closes a line path down to the base line, for an area fill. */
export function areaPath(line: string, { xs }: XY, baseY: number): string {
  if (xs.length === 0) return "";
  return line + "L" + r(xs[xs.length - 1]) + " " + r(baseY) + "L" + r(xs[0]) + " " + r(baseY) + "Z";
}

export interface Rect {
  x: number;
  y: number;
  w: number;
  h: number;
}

/** One path of many rectangles, in absolute coordinates so that each closes exactly. */
export function rectsPath(rects: readonly Rect[]): string {
  let out = "";
  for (const b of rects) {
    const x = r(b.x);
    out += "M" + x + " " + r(b.y) + "H" + r(b.x + b.w) + "V" + r(b.y + b.h) + "H" + x + "Z";
  }
  return out;
}
