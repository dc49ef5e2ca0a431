import { describe, expect, it } from "vitest";
import type { UsageGroup } from "./groups";
import { barTip, visibleRanking } from "./tooltip-rows";

const group = (id: string, value: number | null): UsageGroup => ({ id, name: id.toUpperCase(), color: "red", sources: [], values: [value], total: value });

describe("barTip", () => {
  it("shows the three largest values above 0 and sums the rest", () => {
    const groups = [group("a", 1), group("b", 5), group("c", 0), group("d", 3), group("e", null), group("f", 4), group("g", 2)];
    const tip = barTip(groups, 0);
    expect(tip.top.map((r) => [r.id, r.value])).toEqual([
      ["b", 5],
      ["f", 4],
      ["d", 3],
    ]);
    expect(tip.others).toEqual({ count: 2, sum: 3 });
  });

  it("has no others line when three projects or fewer have values", () => {
    expect(barTip([group("a", 1), group("b", 0), group("c", 2), group("d", 3)], 0).others).toBeUndefined();
  });
});

describe("visibleRanking", () => {
  const rows = ["a", "b", "c", "d", "e"].map((id) => ({ id }));
  it.each([
    ["the first three", false, undefined, ["a", "b", "c"]],
    ["plus the highlighted row further down", false, "e", ["a", "b", "c", "e"]],
    ["no extra row for a highlighted row among the three", false, "b", ["a", "b", "c"]],
    ["every row when expanded", true, "e", ["a", "b", "c", "d", "e"]],
  ])("%s", (_, expanded, highlighted, ids) => {
    expect(visibleRanking(rows, expanded, highlighted).map((r) => r.id)).toEqual(ids);
  });
});
