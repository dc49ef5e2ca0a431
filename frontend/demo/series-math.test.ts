import { describe, expect, it } from "vitest";
import type { Point } from "../core/types/metric";
import { dayStart } from "./clock";
import { aggregate, statData, sumOf, thin, usageFold, windowOf } from "./series-math";
import { NOW } from "./test-backend";

/** n points 300 s apart ending at `end`, valued by index. */
function run(n: number, end = NOW, value = (i: number) => i): Point[] {
  return Array.from({ length: n }, (_, i) => ({ t: end - (n - 1 - i) * 300, v: value(i) }));
}

describe("thin", () => {
  it("keeps at most the limit, each run at its first time with its mean", () => {
    const points = run(10, 3000);
    expect(thin(points, 4)).toEqual([
      { t: points[0].t, v: 1 },
      { t: points[3].t, v: 4 },
      { t: points[6].t, v: 7 },
      { t: points[9].t, v: 9 },
    ]);
  });

  it("leaves short series as they are", () => {
    expect(thin(run(4), 4)).toEqual(run(4));
  });
});

describe("windowOf", () => {
  it.each([
    ["the newest 24 h without the point exactly 24 h old", 289, 24, 1000, 288],
    ["thinned to 160 in runs of two", 289, 24, 160, 144],
    ["thinned to 50 in runs of six", 289, 24, 50, 48],
    ["the last hour", 289, 1, 160, 12],
  ])("%s", (_name, n, hours, limit, expected) => {
    expect(windowOf(run(n), NOW, hours, limit)).toHaveLength(expected);
  });
});

describe("sumOf", () => {
  const points = run(5, NOW, () => 1.1);
  it.each([
    ["the last 10 minutes: end included, start excluded", 1 / 6, 0, 2.2],
    ["10 minutes shifted back by 10 minutes", 1 / 6, 1 / 6, 2.2],
    ["nothing in the future", 1, -1, 0],
  ])("%s", (_name, hours, offset, expected) => {
    expect(sumOf(points, NOW, hours, offset)).toBe(expected);
  });
});

describe("statData", () => {
  const points = run(577, NOW, (i) => (i <= 288 ? 1 : 2));
  it("compares a sum with the period before it", () => {
    const data = statData(points, "sum", NOW, 24);
    expect(data).toMatchObject({ value: 576, previous: 288, at: NOW });
    expect(data.spark).toHaveLength(48);
  });
  it("takes the newest value against the start of its spark otherwise", () => {
    const rising = run(289, NOW, (i) => i);
    const data = statData(rising, "last", NOW);
    expect(data.value).toBe(288);
    expect(data.previous).toBe(data.spark[0].v);
  });
});

describe("usageFold", () => {
  const midnight = dayStart(NOW);
  const points: Point[] = [
    { t: midnight - 600, v: 5 },
    { t: midnight - 300, v: 5 },
    { t: midnight, v: 1 },
    { t: midnight + 300, v: 2 },
    { t: midnight + 600, v: 4 },
  ];
  it.each([
    ["cumulative with daily reset", "cumulative", true, [5, 10, 1, 3, 7], 7],
    ["cumulative without reset", "cumulative", false, [5, 10, 11, 13, 17], 17],
  ])("%s", (_name, mode, resetDaily, values, total) => {
    const fold = usageFold(points, { mode, bucketMinutes: 15, resetDaily });
    expect(fold.points.map((p) => p.v)).toEqual(values);
    expect(fold).toMatchObject({ mode, total });
    expect(fold).not.toHaveProperty("usageBucketMinutes");
  });

  it("sums interval buckets aligned down to the bucket length", () => {
    const fold = usageFold(points, { mode: "interval", bucketMinutes: 15, resetDaily: true });
    expect(fold.points).toEqual([
      { t: midnight - 900, v: 10 },
      { t: midnight, v: 7 },
    ]);
    expect(fold).toMatchObject({ mode: "interval", usageBucketMinutes: 15, total: 7 });
  });
});

describe("aggregate", () => {
  it.each([
    ["sum", [1, 2, 3.5], 6.5],
    ["avg", [1, 2, 4], 2.33],
    ["max", [4, 9, 2], 9],
    ["last", [4, 9, 2], 2],
    ["an unknown kind as the newest value", [4, 9, 2], 2, "median"],
    ["increase counts a fall as a rise from zero", [10, 15, 3, 8], 13, "increase"],
    ["increase of a steady climb", [1, 2, 4], 3, "increase"],
    ["increase needs two values", [5], null, "increase"],
    ["nothing from no values", [], null],
  ])("%s", (name, values, expected, kind = name) => {
    expect(aggregate(values, kind)).toBe(expected);
  });
});
