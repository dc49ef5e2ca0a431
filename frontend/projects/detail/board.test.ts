import { describe, expect, it } from "vitest";
import type { CardWidget } from "../../widgets/cards";
import { assembleBoard, nextSize } from "./board";

const topology = { groups: [{ name: "网站", resource_ids: ["r1"], traffic_metric: "cdn.mb" }], links: [] };
const quiet = { groups: [{ name: "网站", resource_ids: ["r1"] }], links: [] };
const w = (id: string, type: string, config: Record<string, unknown> = {}): CardWidget => ({ id, type, config }) as CardWidget;

const ids = (list: CardWidget[]) => list.map((x) => x.id);

describe("assembleBoard", () => {
  it.each([
    {
      name: "the topology widget leaves the grid when its topology is valid",
      board: [w("t", "resources", { topology }), w("s", "stat")],
      grid: ["s"],
      topologyWidget: "t",
      trends: "project-trends",
      trafficPanel: true,
    },
    {
      name: "an invalid topology keeps every resources widget in the grid and no traffic panel",
      board: [w("t", "resources", { topology: { groups: "x" } }), w("s", "stat")],
      grid: ["t", "s"],
      topologyWidget: "t",
      trends: undefined,
      trafficPanel: false,
    },
    {
      name: "every resources widget with a topology leaves the grid, a plain one stays",
      board: [w("t", "resources", { topology }), w("t2", "resources", { topology: quiet }), w("r", "resources")],
      grid: ["r"],
      topologyWidget: "t",
      trends: "project-trends",
      trafficPanel: true,
    },
    {
      name: "a topology without traffic or request metrics shows no trends row",
      board: [w("t", "resources", { topology: quiet })],
      grid: [],
      topologyWidget: "t",
      trends: undefined,
      trafficPanel: true,
    },
    {
      name: "the traffic and featured charts leave the grid; the traffic widget replaces the panel",
      board: [
        w("c1", "chart"),
        w("tr", "chart", { placement: "traffic", featured: true }),
        w("f", "chart", { featured: true }),
        w("f2", "chart", { featured: true }),
        w("t", "resources", { topology }),
      ],
      grid: ["c1", "f2"],
      topologyWidget: "t",
      traffic: "tr",
      featured: "f",
      trends: "project-trends",
      trafficPanel: false,
    },
    {
      name: "a featured chart alone opens the trends row",
      board: [w("f", "chart", { featured: 1 }), w("g", "gauge", { featured: true })],
      grid: ["g"],
      featured: "f",
      trends: "project-trends",
      trafficPanel: false,
    },
  ])("$name", ({ board, grid, topologyWidget, traffic, featured, trends, trafficPanel }) => {
    const layout = assembleBoard(board);
    expect(ids(layout.grid)).toEqual(grid);
    expect(layout.topologyWidget?.id).toBe(topologyWidget);
    expect(layout.trafficWidget?.id).toBe(traffic);
    expect(layout.featuredWidget?.id).toBe(featured);
    expect(layout.trends?.className).toBe(trends);
    expect(layout.trafficPanel).toBe(trafficPanel);
    expect(layout.empty).toBe(false);
  });

  it.each([
    // no count: 12; the featured widget's count wins over the traffic widget's
    [{}, {}, "project-trends", 12],
    [{ view: { columns: 8 } }, {}, "project-trends custom-trends", 4],
    [{ view: { columns: 8 } }, { view: { columns: 5 } }, "project-trends custom-trends", 7],
    // a full-width chart leaves the whole row to the other
    [{}, { view: { columns: 12 } }, "project-trends custom-trends", 12],
  ])("trends row with traffic view %j and featured view %j", (trafficConfig, featuredConfig, className, remaining) => {
    const layout = assembleBoard([w("tr", "chart", { placement: "traffic", ...trafficConfig }), w("f", "chart", { featured: true, ...featuredConfig })]);
    expect(layout.trends).toEqual({ className, style: { "--remaining": remaining } });
  });

  it.each([
    [{ columns: 7, height: 300 }, "project-overview custom-span", { "--cols": 7 }, 300],
    [{ columns: 11 }, "project-overview custom-span", { "--cols": 11, "--remaining": 12 }, undefined],
    [{}, "project-overview", {}, undefined],
    // malformed spans never throw: out of range is clamped, a text is no span
    [{ columns: 0 }, "project-overview custom-span", { "--cols": 1 }, undefined],
    [{ columns: 13 }, "project-overview custom-span", { "--cols": 12, "--remaining": 12 }, undefined],
    [{ columns: "6", height: -4 }, "project-overview", {}, undefined],
  ])("the topology widget's view %j shapes the overview row", (view, className, style, bodyHeight) => {
    const { overview } = assembleBoard([w("t", "resources", { topology, view })]);
    expect(overview).toEqual({ className, style, bodyHeight });
  });

  it.each([[[]], [null], ["board"], [[null, 3, "x"]]])("a board %j has no widgets: the empty state", (board) => {
    const layout = assembleBoard(board);
    expect(layout.empty).toBe(true);
    expect(layout.grid).toEqual([]);
    expect(layout.trends).toBeUndefined();
  });
});

describe("nextSize", () => {
  it.each([
    ["sm", "md"],
    ["md", "lg"],
    ["lg", "xl"],
    ["xl", "sm"],
    // without a size a widget draws as md, yet goes to sm
    [undefined, "sm"],
    ["", "sm"],
    ["huge", "sm"],
    [3, "sm"],
  ])("%j → %s", (size, next) => {
    expect(nextSize(size)).toBe(next);
  });
});
