import { describe, expect, it } from "vitest";
import { buildLines, type Line } from "./lines";
import { trendPoints } from "./trend";
import { buildUsage } from "./usage";

/** 3/7 00:00 in UTC+8. */
const T = Date.UTC(2026, 2, 6, 16) / 1000;
const H = 3600;

const sources = [
  { project: "a", label: "商城", values: [1, null, 3] },
  { project: "b", label: "官网", values: [null, null, null] },
  { project: "a", label: "商城-2", values: [2, null, null] },
  { project: "c", label: "博客", values: [5, 5, null] },
];

describe("usage groups and total", () => {
  it("groups by project, sums buckets, keeps all-null buckets out and orders by total", () => {
    const usage = buildUsage({ breakdown: { from: T, to: T + 2 * H, step: H, sources } }, []);
    expect(usage.groups).toEqual([
      {
        project: "c",
        label: "博客",
        points: [
          { t: T, v: 5 },
          { t: T + H, v: 5 },
        ],
      },
      {
        project: "a",
        label: "商城",
        points: [
          { t: T, v: 3 },
          { t: T + 2 * H, v: 3 },
        ],
      },
      { project: "b", label: "官网", points: [] }, // a null total counts as -1
    ]);
    expect(usage.total).toEqual({
      label: "合计",
      points: [
        { t: T, v: 8 },
        { t: T + H, v: 5 },
        { t: T + 2 * H, v: 3 },
      ],
    });
    expect(usage.trend?.label).toBe("分时合计");
  });

  it.each([
    // step, from, first bucket start
    [H, T + 1800, T], // rounded down to the step
    [86400, T + 1800, T + 1800], // daily buckets start at `from` itself (a UTC+8 midnight)
  ])("with step %s the first bucket of from %s starts at %s", (step, from, first) => {
    const usage = buildUsage({ breakdown: { from, to: from + 3 * step, step, sources: [{ project: "a", label: "A", values: [1, 2] }] } }, []);
    expect(usage.groups[0].points.map((p) => p.t)).toEqual([first, first + step]);
  });

  it.each([
    ["non-empty inputs", { inputs: [{ label: "x", metric: "x", points: [] }], breakdown: { from: T, to: T, step: H, sources } }],
    ["no sources", { breakdown: { from: T, to: T, step: H, sources: [] } }],
    ["a breakdown that is not an object", { breakdown: "oops" }],
    ["sources that are not a list", { breakdown: { from: T, step: H, sources: { a: 1 } } }],
  ])("is empty with %s", (_name, data) => {
    expect(buildUsage(data, buildLines(data, ""))).toEqual({ groups: [] });
  });

  it("reads hostile sources without throwing: wrong values count as null", () => {
    const usage = buildUsage(
      { breakdown: { from: T, to: T + H, step: H, sources: [null, { project: "a", label: 7, values: ["1", 2, NaN, null] }, { project: "b" }] } },
      [],
    );
    expect(usage.groups).toEqual([
      { project: "a", label: "7", points: [{ t: T + H, v: 2 }] },
      { project: "b", label: "", points: [] },
    ]);
  });

  it("names the trend after the curve kind", () => {
    const data = { usageCurve: "cumulative", breakdown: { from: T, to: T, step: H, sources } };
    expect(buildUsage(data, []).trend?.label).toBe("累计总量");
  });
});

const line = (counter: string | undefined, points: [number, number][]): Line => ({
  label: counter ?? "plain",
  metric: counter ?? "plain",
  counter,
  points: points.map(([t, v]) => ({ t, v })),
});

describe("usage trend", () => {
  it("adds interval points per time, keeps day values until the UTC+8 midnight and totals across it", () => {
    const lines = [
      line("daily", [
        [T - H, 10],
        [T, 2],
        [T + H, 4],
      ]),
      line("interval", [
        [T - 3 * H, 99],
        [T - H, 1],
        [T, 1],
        [T + 2 * H, 50],
      ]),
      line("total", [
        [T - H, 100],
        [T + H, 110],
      ]),
    ];
    expect(trendPoints(lines, { from: T - 2 * H, to: T + H, bucketMinutes: 0 })).toEqual([
      { t: T - H, v: 10 + 1 + 100 },
      { t: T, v: 2 + 1 + 100 }, // a new day in UTC+8 forgets 10, not the total
      { t: T + H, v: 4 + 110 },
    ]);
  });

  it("with buckets rounds the start and the times down and adds every point", () => {
    const lines = [
      line(undefined, [
        [T - 7300, 99],
        [T - 7100, 7],
        [T - 3000, 1],
        [T - 600, 2],
        [T + 100, 4],
      ]),
      line("total", [[T - 3500, 10]]),
    ];
    expect(trendPoints(lines, { from: T - 5400, to: T + H, bucketMinutes: 60 })).toEqual([
      { t: T - 2 * H, v: 7 },
      { t: T - H, v: 1 + 2 + 10 },
      { t: T, v: 4 },
    ]);
  });

  it("is empty without points in the period", () => {
    expect(trendPoints([line(undefined, [[T, 1]])], { from: T + 1, to: T + H, bucketMinutes: 0 })).toEqual([]);
  });
});
