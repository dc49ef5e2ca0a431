import { describe, expect, it } from "vitest";
import { projectChoices, projectParts } from "./project-parts";

describe("projectParts", () => {
  it("offers collectors, servers, drawable widgets without sources and metric names; never throws", () => {
    const parts = projectParts({
      collectors: [{ id: "c1", name: "官网" }, { id: "" }, null],
      servers: [{ id: "s1", name: "hk" }],
      board: [
        { id: "w1", type: "chart", title: "趋势" },
        { id: "w2", type: "stat", title: "数", config: { sources: [] } },
        { id: "w3", type: "gauge", title: "表" },
        { id: "w4", type: "tasks", title: "任务" },
        { id: 5, type: "stat" },
      ],
      metrics: ["a", "a", 3, "b"],
    });
    expect(parts).toEqual({
      collectors: [{ id: "c1", label: "官网" }],
      servers: [{ id: "s1", label: "hk" }],
      widgets: [
        { id: "w1", label: "趋势" },
        { id: "w3", label: "表" },
      ],
      metrics: ["a", "b"],
    });
    for (const hostile of [null, "x", { board: "x", metrics: {} }])
      expect(projectParts(hostile)).toEqual({ collectors: [], servers: [], widgets: [], metrics: [] });
  });

  it("lists the overview's projects by id and name", () => {
    expect(projectChoices({ projects: [{ project: { id: "p1", name: "技能" } }, { project: { id: "p2" } }, {}, null] })).toEqual([
      { id: "p1", label: "技能" },
      { id: "p2", label: "p2" },
    ]);
    expect(projectChoices(undefined)).toEqual([]);
  });
});
