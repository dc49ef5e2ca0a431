import { describe, expect, it } from "vitest";
import { fitSegments, hourAge, hourColumns } from "./hour-bars";

const sum = (xs: number[]) => xs.reduce((a, b) => a + b, 0);

describe("hourColumns", () => {
  it("scales every column by the largest total and stacks failed, running, queued, cancelled, success", () => {
    const [busy, half, empty] = hourColumns([{ success: 30, failed: 10 }, { success: 20 }, {}], 40);
    expect(busy.segments.map((s) => [s.status, s.height])).toEqual([
      ["failed", 10],
      ["success", 30],
    ]);
    expect(half.segments.map((s) => s.height)).toEqual([20]);
    expect(empty).toMatchObject({ total: 0, segments: [], tip: [] });
  });

  it("gives the tip one row per present status in the entry's order, unknown keys by themselves", () => {
    const [column] = hourColumns([{ queued: 1, success: 4, skipped: 2 }], 46);
    expect(column.tip.map((r) => [r.word, r.count])).toEqual([
      ["排队", 1],
      ["成功", 4],
      ["skipped", 2],
    ]);
    expect(column.total).toBe(7);
    // only the five task statuses are stacked
    expect(column.segments.map((s) => s.status)).toEqual(["queued", "success"]);
  });

  it.each<[string, unknown, number]>([
    ["not a list", { success: 3 }, 0],
    ["missing", undefined, 0],
    ["null entries and entries that are lists", [null, [1, 2], "x"], 3],
  ])("survives entries %s", (_, entries, columns) => {
    const result = hourColumns(entries, 46);
    expect(result).toHaveLength(columns);
    expect(result.every((c) => c.segments.length === 0 && c.total === 0)).toBe(true);
  });

  it("leaves out counts that are text, negative or not finite", () => {
    const [column] = hourColumns([{ success: "5", failed: -2, running: Infinity, queued: 2 }], 46);
    expect(column.tip.map((r) => r.key)).toEqual(["queued"]);
    expect(column.segments).toEqual([expect.objectContaining({ status: "queued", height: 46 })]);
  });

  it("a segment is at least 3 px, and the minimums never push a column past the bar", () => {
    const [tiny, full] = hourColumns([{ success: 1 }, { success: 400, failed: 1, running: 1, queued: 1, cancelled: 1 }], 46);
    expect(tiny.segments[0].height).toBe(3);
    const heights = full.segments.map((s) => s.height);
    expect(heights.slice(0, 4)).toEqual([3, 3, 3, 3]);
    expect(sum(heights)).toBeCloseTo(46, 9);
  });
});

describe("fitSegments", () => {
  it.each<[string, number[], number, number[]]>([
    ["fits as is", [10, 20], 46, [10, 20]],
    ["raises a sliver to 3 px", [0.4, 20], 46, [3, 20]],
    ["shrinks the room above the minimums", [3, 3, 50], 46, [3, 3, 40]],
    ["minimums alone overflow: equal shares", [1, 1, 1, 1, 1], 10, [2, 2, 2, 2, 2]],
    ["nothing to draw", [], 46, []],
  ])("%s", (_, raw, bar, expected) => {
    const fitted = fitSegments(raw, bar);
    expect(fitted.map((h) => Math.round(h * 1000) / 1000)).toEqual(expected);
  });
});

describe("hourAge", () => {
  it.each<[number, number, string]>([
    [23, 24, "最近 1 小时"],
    [22, 24, "1 小时前"],
    [0, 24, "23 小时前"],
    // other than 24 entries: the ages count back from the newest, not from 23
    [0, 6, "5 小时前"],
    [5, 6, "最近 1 小时"],
    [0, 30, "29 小时前"],
  ])("column %i of %i is %s", (index, length, age) => {
    expect(hourAge(index, length)).toBe(age);
  });
});
