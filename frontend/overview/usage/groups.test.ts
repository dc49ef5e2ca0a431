import { describe, expect, it } from "vitest";
import { buildGroups, groupColor, groupsByBar, readBreakdown } from "./groups";

const source = (project: string, values: unknown, label = project + " 访问", metric = "visits") => ({ project, metric, label, values });
const window = { from: 0, to: 3 * 3600 - 1, step: 3600, updatedAt: 100 };

describe("groupColor", () => {
  it.each([
    [0, "var(--stack-1)"],
    [9, "var(--stack-10)"],
    [10, "hsl(295, 60%, 56%)"], // 10 × 137.5 mod 360
    [11, "hsl(72.5, 60%, 56%)"],
  ])("group %s → %s", (n, color) => {
    expect(groupColor(n)).toBe(color);
  });
});

describe("buildGroups", () => {
  it("sums each project's sources per bar and orders by total, a group without values last", () => {
    const b = readBreakdown({
      ...window,
      sources: [source("a", [1, null, 2]), source("b", [null, null, null]), source("c", [5, 5, null]), source("a", [null, null, 4], "a 下载", "dl")],
    })!;
    const groups = buildGroups(b, new Map([["c", "项目 C"]]));
    expect(groups.map((g) => [g.id, g.name, g.total, g.values])).toEqual([
      ["c", "项目 C", 10, [5, 5, null]],
      ["a", "a 访问", 7, [1, null, 6]],
      ["b", "b 访问", null, [null, null, null]],
    ]);
  });

  it("colours by creation order, so a project keeps its colour however the ranking sorts", () => {
    const b = readBreakdown({ ...window, sources: [source("small", [1, 0, 0]), source("big", [0, 9, 9])] })!;
    const groups = buildGroups(b, new Map());
    expect(groups.map((g) => [g.id, g.color])).toEqual([
      ["big", "var(--stack-2)"],
      ["small", "var(--stack-1)"],
    ]);
    // Re-sorted by bar 0 the colours stay with their projects.
    expect(groupsByBar(groups, 0).map((g) => [g.id, g.color])).toEqual([
      ["small", "var(--stack-1)"],
      ["big", "var(--stack-2)"],
    ]);
  });

  it("gives the eleventh project a hue instead of a stack colour", () => {
    const sources = Array.from({ length: 11 }, (_, i) => source("p" + i, [100 - i, 0, 0]));
    const groups = buildGroups(readBreakdown({ ...window, sources })!, new Map());
    expect(groups[10]).toMatchObject({ id: "p10", color: "hsl(295, 60%, 56%)" });
  });

  it("orders by one bar's values with groups lacking a value there last, in ranking order", () => {
    const b = readBreakdown({ ...window, sources: [source("a", [null, 1, 0]), source("b", [3, 2, 0]), source("c", [1, null, 0]), source("d", [null, 9, 0])] })!;
    expect(groupsByBar(buildGroups(b, new Map()), 0).map((g) => g.id)).toEqual(["b", "c", "d", "a"]);
  });
});

describe("readBreakdown with malformed answers", () => {
  it.each([
    ["no object", null],
    ["step 0", { ...window, step: 0, sources: [source("a", [1])] }],
    ["negative step", { ...window, step: -3600, sources: [] }],
    ["to before from", { from: 10, to: 5, step: 300, sources: [] }],
    ["from missing", { to: 5, step: 300, sources: [] }],
  ])("%s: nothing to draw", (_, raw) => {
    expect(readBreakdown(raw)).toBeNull();
  });

  it("fits every source to one value per bar of the window and drops what is not a number", () => {
    const b = readBreakdown({
      ...window,
      sources: [source("a", [1, "2", Number.NaN, 4, 5, 6]), source("b", [7]), source("c", "many"), "junk", { values: [1] }],
    })!;
    expect(b.bars).toBe(3); // three hourly bars fit the window, the longer list is cut
    expect(b.sources.map((s) => [s.project, s.values])).toEqual([
      ["a", [1, null, null]],
      ["b", [7, null, null]],
      ["c", [null, null, null]],
    ]);
  });

  it("keeps a window with no sources drawable but empty", () => {
    const b = readBreakdown({ ...window, sources: "none" })!;
    expect(buildGroups(b, new Map())).toEqual([]);
  });
});
