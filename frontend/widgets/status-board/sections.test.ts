import { describe, expect, it } from "vitest";
import { readStatus } from "./answer";
import { designOf } from "./design";
import { cardSpan, chartColumns, metricsColumns, sectionOrder, sectionTitle, shownSections, spansRow } from "./sections";

describe("sectionOrder", () => {
  it.each([
    [[], ["metrics", "tasks", "services", "servers", "architecture", "charts"]],
    [
      ["charts", "metrics"],
      ["charts", "metrics", "tasks", "services", "servers", "architecture"],
    ],
    [
      ["servers", "nope", "servers", "__proto__"],
      ["servers", "metrics", "tasks", "services", "architecture", "charts"],
    ],
  ])("%j → %j", (order, sections) => {
    expect(sectionOrder(order)).toEqual(sections);
  });
});

describe("shownSections", () => {
  it("shows a section only with content, in the design's order", () => {
    const view = readStatus({
      design: { order: ["charts", "metrics"] },
      tasks: true,
      cards: [
        { id: "a", type: "chart" },
        { id: "b", type: "stat" },
      ],
      services: [],
      servers: [{ id: "s" }],
      graph: null,
    });
    expect(shownSections(view)).toEqual(["charts", "metrics", "tasks", "servers"]);
    expect(shownSections(readStatus(null))).toEqual([]);
  });
});

describe("grid rules", () => {
  const design = designOf({ sections: { metrics: { columns: 3, title: "关键" }, charts: { columns: 3 } } });
  it("takes the metrics columns from the design, else one per card up to five", () => {
    expect(metricsColumns(design, 8)).toBe(3);
    expect([0, 1, 4, 9].map((n) => metricsColumns(designOf({}), n))).toEqual([1, 1, 4, 5]);
  });
  it("titles sections from the design, else by default", () => {
    expect(sectionTitle(design, "metrics")).toBe("关键");
    expect(sectionTitle(design, "charts")).toBe("监控趋势");
  });
  it("caps spans at the columns and widens a lone last trend card only without a column setting", () => {
    expect([cardSpan(undefined, 3), cardSpan(4, 3), cardSpan(2, 3)]).toEqual([1, 3, 2]);
    expect(chartColumns(designOf({}))).toEqual({ columns: 2, set: false });
    expect(chartColumns(design)).toEqual({ columns: 3, set: true });
    expect([0, 1, 2].map((i) => spansRow(i, 3, false))).toEqual([false, false, true]);
    expect(spansRow(3, 4, false)).toBe(false);
    expect(spansRow(2, 3, true)).toBe(false);
  });
});
