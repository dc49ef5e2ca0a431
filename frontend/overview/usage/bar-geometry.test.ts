import { describe, expect, it } from "vitest";
import { axisSteps, groupAtHeight, lineDots, linePath, pointInBar, segmentPaths } from "./bar-geometry";
import type { UsageGroup } from "./groups";

const window = { from: 1000, to: 1000 + 4 * 300, step: 300 };
const group = (id: string, values: (number | null)[]): UsageGroup => ({ id, name: id, color: "red", sources: [], values, total: null });

describe("axisSteps", () => {
  it("takes the left step from the largest bar total and the right one from the largest line value", () => {
    expect(axisSteps([1234, null, 5], [{ id: "l", label: "l", color: "c", points: [{ t: 0, v: 90 }] }])).toEqual({ left: 400, right: 30 });
    expect(axisSteps([null], [])).toEqual({ left: 0.3, right: 0.3 });
  });
});

describe("segmentPaths", () => {
  it("stacks the groups' positive values bar by bar in group order", () => {
    // Two bars in a drawing 1000 × 100; a left step of 10 makes 40 the full height.
    const [a, b, c] = segmentPaths([group("a", [20, 0]), group("b", [10, 40]), group("c", [null, -5])], 2, 10);
    expect(a).toBe("M0 100H500V50H0Z");
    expect(b).toBe("M0 50H500V25H0ZM500 100H1000V0H500Z");
    expect(c).toBe(""); // nothing above 0
  });
});

describe("pointInBar", () => {
  // Bars start at 900 (1000 rounded down to 300): bar 1 covers 1200–1500.
  const points = [1000, 1250, 1400, 1900].map((t) => ({ t, v: t }));
  it.each([
    [0, 1000],
    [1, 1400], // the last point inside the bar
    [2, undefined], // no point in 1500–1800
    [3, 1900],
    [4, undefined],
  ])("bar %s → %s", (bar, t) => {
    expect(pointInBar(window, points, bar)?.t).toBe(t);
  });
});

describe("lineDots", () => {
  // Bars start at 900; four bars of 300 s; a right step of 10 makes 40 the full height.
  const lines = [
    {
      id: "a",
      label: "a",
      color: "c",
      points: [
        { t: 1000, v: 20 },
        { t: 1700, v: 40 },
      ],
    },
    { id: "b", label: "b", color: "c", points: [{ t: 1250, v: 10 }] },
  ];
  it.each([
    [0, [{ x: "83.3", y: "50.0" }, null]],
    [1, [null, { x: "291.7", y: "75.0" }]],
    [
      null,
      [
        { x: "666.7", y: "0.0" },
        { x: "291.7", y: "75.0" },
      ],
    ], // the last points
  ])("bar %s", (bar, dots) => {
    expect(lineDots(window, 4, 10, lines, bar)).toEqual(dots);
  });
});

describe("linePath", () => {
  it("joins points by curves with control points at a third and two thirds, at the previous and next height", () => {
    // Bars start at 900; one bar of 300 s over 1 bar: x of t=900 is 0, of t=1200 is 1000.
    const { line, area } = linePath({ from: 900, to: 1200, step: 300 }, 1, 10, [
      { t: 900, v: 0 },
      { t: 1200, v: 40 },
    ]);
    expect(line).toBe("M0 100C333.3 100 666.7 0 1000 0");
    expect(area).toBe("M0 100C333.3 100 666.7 0 1000 0L1000 100L0 100Z");
  });
});

describe("groupAtHeight", () => {
  const groups = [group("a", [10]), group("b", [0]), group("c", [30])];
  it.each([
    [0.1, "a"], // 0.1 × 40 = 4, inside a's 0–10
    [0.5, "c"], // 20: inside c's 10–40 (b has no segment)
    [0.99, "c"],
    [1.5, undefined], // above the stack
  ])("a click at %s of the height hits %s", (share, id) => {
    expect(groupAtHeight(groups, 0, 10, share)?.id).toBe(id);
  });
});
