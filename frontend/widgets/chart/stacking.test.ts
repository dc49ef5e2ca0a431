import { describe, expect, it } from "vitest";
import { prepareSeries } from "./prepare-series";
import { stackBars } from "./stacking";
import type { ChartSeries } from "./types";

const bar = (label: string, values: [number, number][], stack?: string): ChartSeries => ({
  label,
  kind: "bar",
  stack,
  points: values.map(([t, v]) => ({ t, v })),
});

function segments(series: ChartSeries[]) {
  const { bars } = prepareSeries(series, "bar");
  const layout = stackBars(bars);
  return {
    spans: layout.base.map((b, k) => Array.from(b, (base, i) => [base, layout.top[k][i]])),
    min: layout.min,
    max: layout.max,
  };
}

describe("stackBars", () => {
  it.each<[string, ChartSeries[], number[][][], number, number]>([
    ["3 and −2 at one time pile up and down from zero", [bar("a", [[0, 3]], "s"), bar("b", [[0, -2]], "s")], [[[0, 3]], [[0, -2]]], -2, 3],
    [
      "same stack, same time: the second starts on the first",
      [
        bar(
          "a",
          [
            [0, 2],
            [60, 1],
          ],
          "s",
        ),
        bar(
          "b",
          [
            [0, 3],
            [60, 4],
          ],
          "s",
        ),
      ],
      [
        [
          [0, 2],
          [0, 1],
        ],
        [
          [2, 5],
          [1, 5],
        ],
      ],
      0,
      5,
    ],
    ["negatives pile downwards", [bar("a", [[0, -1]], "s"), bar("b", [[0, -2]], "s")], [[[0, -1]], [[-1, -3]]], -3, 0],
    ["other stacks start from zero", [bar("a", [[0, 2]], "s"), bar("b", [[0, 3]], "t")], [[[0, 2]], [[0, 3]]], 0, 3],
    ["a bar without a stack name stacks alone", [bar("a", [[0, 2]]), bar("b", [[0, 3]])], [[[0, 2]], [[0, 3]]], 0, 3],
    [
      "positive after negative in the same stack starts from zero",
      [bar("a", [[0, -2]], "s"), bar("b", [[0, 3]], "s"), bar("c", [[0, 1]], "s")],
      [[[0, -2]], [[0, 3]], [[3, 4]]],
      -2,
      4,
    ],
  ])("%s", (_, series, spans, min, max) => {
    expect(segments(series)).toEqual({ spans, min, max });
  });
});

describe("prepareSeries", () => {
  it("numbers stacks by first appearance, gives unnamed bars their own, and skips empty series", () => {
    const { used, bars, stackCount } = prepareSeries([
      bar("a", [[0, 1]], "x"),
      { label: "empty", points: [] },
      bar("b", [[0, 1]]),
      bar("c", [[0, 1]], "x"),
      { label: "line", kind: "line", points: [{ t: 0, v: 1 }] },
      bar("d", [[0, 1]], "y"),
    ]);
    expect(used.map((s) => [s.label, s.stack, s.color])).toEqual([
      ["a", 0, "var(--s1)"],
      ["b", 1, "var(--s2)"],
      ["c", 0, "var(--s3)"],
      ["line", -1, "var(--s4)"],
      ["d", 2, "var(--s5)"],
    ]);
    expect(bars.map((s) => s.label)).toEqual(["a", "b", "c", "d"]);
    expect(stackCount).toBe(3);
  });

  it("takes the chart's kind for series without one, and the ninth series wraps to the first colour", () => {
    const series = Array.from({ length: 9 }, (_, i) => ({ label: "s" + i, points: [{ t: 0, v: i }] }));
    const { used } = prepareSeries([...series.slice(0, 8), { ...series[8], color: undefined }], "line");
    expect(used.every((s) => s.kind === "line")).toBe(true);
    expect(used[8].color).toBe("var(--s1)");
  });

  it("drops points that cannot be drawn, and a series left without any", () => {
    const { used } = prepareSeries([
      { label: "bad", points: [{ t: 0, v: Number.NaN }] },
      {
        label: "mixed",
        points: [
          { t: 0, v: 1 },
          { t: Number.POSITIVE_INFINITY, v: 2 },
          { t: 60, v: 3 },
        ],
      },
      { label: "missing", points: null as unknown as [] },
    ]);
    expect(used.map((s) => [s.label, s.points.length])).toEqual([["mixed", 2]]);
    expect(used[0].color).toBe("var(--s1)");
  });
});
