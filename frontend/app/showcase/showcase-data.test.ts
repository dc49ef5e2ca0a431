import { describe, expect, it } from "vitest";
import { cardFromScroll, hourStart, samplePoints, sampleSeries, sampleValue, serverSparkPoints, wrapIndex } from "./showcase-data";

// 10:37:12 local time on a fixed day.
const NOW = new Date(2026, 4, 20, 10, 37, 12).getTime();
const H = new Date(2026, 4, 20, 10, 0, 0).getTime() / 1000;

describe("sample series", () => {
  it("places 73 points 20 minutes apart, the last at the start of the current hour", () => {
    const points = samplePoints(0, NOW);
    expect(hourStart(NOW)).toBe(H);
    expect(points).toHaveLength(73);
    expect(points[72].t).toBe(H);
    expect(points[0].t).toBe(H - 72 * 1200);
  });

  // Expected values computed separately from the formula; a slip in any term shows.
  it.each([
    [0, 0, 738],
    [0, 49, 2414], // the first peak
    [1, 72, 1721],
    [2, 36, 964],
    [1, 30, 660],
    [1, 13, 18], // the formula dips below zero here: the floor holds
    [0, 31, 18],
  ])("series %i point %i is %i", (r, a, expected) => {
    expect(sampleValue(r, a)).toBe(expected);
  });

  it("gives each series its own label and the servers' sparklines from the 31st point", () => {
    expect(sampleSeries(NOW).map((s) => s.label)).toEqual(["星河商城", "会员中心", "数据开放平台"]);
    const spark = serverSparkPoints(1, NOW);
    expect(spark).toHaveLength(43);
    expect(spark[0]).toEqual(samplePoints(1, NOW)[30]);
  });
});

describe("moving between cards", () => {
  it.each([
    [2, 1, 0],
    [0, -1, 2],
    [1, 1, 2],
    [1, -1, 0],
  ])("from %i by %i is %i", (from, delta, to) => {
    expect(wrapIndex(from, delta, 3)).toBe(to);
  });

  it.each([
    [0, 400, 0],
    [199, 400, 0],
    [200, 400, 1],
    [800, 400, 2],
    [1300, 400, 2],
    [-30, 400, 0],
    [100, 0, 0],
  ])("scroll %i of width %i shows card %i", (offset, width, card) => {
    expect(cardFromScroll(offset, width, 3)).toBe(card);
  });
});
