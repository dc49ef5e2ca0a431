import type { ChartSeries } from "../../../frontend/widgets/chart";

/** One data set drawn by every contender: our series, plus the same values in columns. */
export interface DataSet {
  series: ChartSeries[];
  /** Times in seconds, then one column of values per series. */
  columns: [number[], ...number[][]];
  /** Row objects for Recharts: { t, s0, s1, … }. */
  rows: Record<string, number>[];
}

/** A small deterministic generator, so every run draws the same shapes. */
function lcg(seed: number) {
  let s = seed >>> 0;
  return () => {
    s = (s * 1664525 + 1013904223) >>> 0;
    return s / 2 ** 32;
  };
}

export function makeData(seriesCount: number, pointCount: number, stepSeconds: number, kind: "area" | "bar", seed: number): DataSet {
  const rand = lcg(seed);
  const start = 1_772_812_800;
  const times = Array.from({ length: pointCount }, (_, i) => start + i * stepSeconds);
  const values: number[][] = [];
  for (let k = 0; k < seriesCount; k++) {
    let v = 20 + rand() * 40;
    values.push(times.map(() => (v = Math.max(0, v + (rand() - 0.5) * 6))));
  }
  const series: ChartSeries[] = values.map((vs, k) => ({
    label: `s${k}`,
    kind,
    stack: kind === "bar" ? "all" : undefined,
    points: times.map((t, i) => ({ t, v: vs[i] })),
  }));
  const rows = times.map((t, i) => {
    const row: Record<string, number> = { t };
    values.forEach((vs, k) => (row[`s${k}`] = vs[i]));
    return row;
  });
  return { series, columns: [times, ...values], rows };
}
