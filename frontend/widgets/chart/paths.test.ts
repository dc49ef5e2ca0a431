import { describe, expect, it } from "vitest";
import { areaPath, decimateColumns, rectsPath, smoothPath } from "./paths";

const xy = (points: [number, number][]) => ({
  xs: Float64Array.from(points, (p) => p[0]),
  ys: Float64Array.from(points, (p) => p[1]),
});

/** The numbers of a path text, command by command. */
function commands(d: string): [string, number[]][] {
  return [...d.matchAll(/([MCLZHV])([^MCLZHV]*)/g)].map((m) => [m[1], m[2].trim() ? m[2].trim().split(/[ ,]+/).map(Number) : []]);
}

describe("smoothPath", () => {
  it("leaves and enters every point horizontally, a third of the way along", () => {
    const d = smoothPath(
      xy([
        [0, 100],
        [30, 40],
        [90, 70],
      ]),
    );
    // in tenths of a pixel
    expect(commands(d)).toEqual([
      ["M", [0, 1000]],
      ["C", [100, 1000, 200, 400, 300, 400]],
      ["C", [500, 400, 700, 700, 900, 700]],
    ]);
  });

  it("is a bare move for one point and empty for none", () => {
    expect(smoothPath(xy([[12.345, 6.78]]))).toBe("M123 68");
    expect(smoothPath(xy([]))).toBe("");
  });
});

describe("areaPath", () => {
  it("closes the line down to the base line", () => {
    const points = xy([
      [10, 5],
      [50, 20],
    ]);
    expect(areaPath(smoothPath(points), points, 150)).toBe(smoothPath(points) + "L500 1500L100 1500Z");
  });
});

describe("decimateColumns", () => {
  it("keeps the first, lowest, highest and last point of a crowded column, in order", () => {
    // ten points in column 3, then two in column 4
    const points: [number, number][] = [
      [3.0, 5],
      [3.1, 9],
      [3.2, 1],
      [3.3, 4],
      [3.4, 12],
      [3.5, 3],
      [3.6, 7],
      [3.7, 6],
      [3.8, 2],
      [3.9, 8],
      [4.0, 5],
      [4.5, 6],
    ];
    const out = decimateColumns(xy(points));
    expect(Array.from(out.xs)).toEqual([3.0, 3.2, 3.4, 3.9, 4.0, 4.5]);
    expect(Array.from(out.ys)).toEqual([5, 1, 12, 8, 5, 6]);
  });

  it("does not repeat a point that is both first and lowest", () => {
    const out = decimateColumns(
      xy([
        [0, 0],
        [0.2, 5],
        [0.4, 3],
        [0.6, 2],
        [0.8, 4],
      ]),
    );
    expect(Array.from(out.ys)).toEqual([0, 5, 4]);
  });

  it("leaves sparse columns alone", () => {
    const points: [number, number][] = [
      [0, 1],
      [0.5, 2],
      [1, 3],
      [1.5, 4],
      [2.2, 5],
    ];
    expect(Array.from(decimateColumns(xy(points)).ys)).toEqual([1, 2, 3, 4, 5]);
  });

  it("reduces many points to at most four per column with the extremes kept", () => {
    const n = 20_000;
    const points = Array.from({ length: n }, (_, i): [number, number] => [(i / n) * 500, Math.sin(i / 7) * 100 + (i === 12_345 ? 900 : 0)]);
    const out = decimateColumns(xy(points));
    expect(out.xs.length).toBeLessThanOrEqual(500 * 4);
    expect(Math.max(...out.ys)).toBe(Math.max(...points.map((p) => p[1])));
    expect(Math.min(...out.ys)).toBe(Math.min(...points.map((p) => p[1])));
    expect(out.xs[0]).toBe(0);
    expect(out.xs[out.xs.length - 1]).toBe(points[n - 1][0]);
  });
});

describe("rectsPath", () => {
  it("draws each rectangle as a closed sub-path", () => {
    expect(
      rectsPath([
        { x: 1, y: 2, w: 3, h: 4 },
        { x: 10, y: 0, w: 2.25, h: 1 },
      ]),
    ).toBe("M10 20H40V60H10ZM100 0H123V10H100Z");
  });
});
