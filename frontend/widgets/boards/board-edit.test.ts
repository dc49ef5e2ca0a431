import { describe, expect, it } from "vitest";
import { boardOf, newBoard, type SharedBoard } from "./board-record";
import { boardForSave, chooseProject, setTaskColumns, taskColumns, toggleGroup } from "./board-edit";

const board = (part: Partial<SharedBoard>): SharedBoard => ({ ...newBoard(), ...part });

describe("toggleGroup", () => {
  it.each([
    ["chooses all of a partly chosen group, keeping others", ["x", "a"], ["a", "b"], ["x", "a", "b"]],
    ["clears exactly the group when all are chosen", ["x", "a", "b", "y"], ["a", "b"], ["x", "y"]],
    ["chooses all of an unchosen group", [], ["a", "b"], ["a", "b"]],
    ["leaves the list alone for an empty group", ["x"], [], ["x"]],
  ])("%s", (_name, chosen, group, after) => {
    expect(toggleGroup(chosen, group)).toEqual(after);
  });
});

describe("chooseProject", () => {
  it("fills an empty title, shows the architecture, turns the task log off", () => {
    expect(chooseProject(board({ tasks: true }), "p1", "技能站")).toMatchObject({
      projectId: "p1",
      title: "技能站 · 运行状态",
      architecture: true,
      tasks: false,
    });
    expect(chooseProject(board({ title: "我的", projectId: "p1", architecture: true }), "", "")).toMatchObject({
      projectId: "",
      title: "我的",
      architecture: false,
    });
  });

  it("gives tiles of the previous project that project, and moves their card styles with them", () => {
    const before = board({
      projectId: "p1",
      tiles: [
        { title: "A", metric: "m.a", unit: "", type: "chart" },
        { projectId: "p2", title: "B", metric: "m.b", unit: "", type: "stat" },
      ],
      design: { width: 1400, cards: { "tile:m.a": { color: "#f00", code: "function Widget(){}" }, "tile:p2:m.b": { span: 2 }, w1: { span: 3 } } },
    });
    const after = chooseProject(before, "p2", "文档站");
    expect(after.tiles).toEqual([
      { projectId: "p1", title: "A", metric: "m.a", unit: "", type: "chart" },
      { title: "B", metric: "m.b", unit: "", type: "stat" },
    ]);
    expect(after.design).toEqual({
      width: 1400,
      cards: { "tile:p1:m.a": { color: "#f00", code: "function Widget(){}" }, "tile:m.b": { span: 2 }, w1: { span: 3 } },
    });
    // Saving right after keeps every style: each still belongs to a tile or a chosen widget.
    expect(boardForSave({ ...after, widgetIds: ["w1"] }).design).toEqual(after.design);
  });
});

describe("boardForSave", () => {
  it.each([
    ["keeps styles of chosen widgets and of the board's tiles", ["w1"], [{ metric: "m", title: "T" }], { w1: 1, "tile:m": 2 }],
    ["drops styles of widgets no longer chosen", [], [], {}],
    ["drops styles of a tile of another project key", [], [{ projectId: "p2", metric: "m", title: "T" }], {}],
    ["drops the style of an incomplete tile", ["w1"], [{ metric: "m", title: " " }], { w1: 1 }],
  ])("%s", (_name, widgetIds, tiles, cards) => {
    const saved = boardForSave(boardOf({ widgetIds, tiles, design: { code: "x", cards: { w1: 1, w2: 2, "tile:m": 2, "tile:p9:m": 3 }, order: ["charts"] } }));
    expect(saved.design).toEqual({ code: "x", cards, order: ["charts"] });
  });

  it("leaves out incomplete tiles and leaves a design without cards alone", () => {
    const saved = boardForSave(
      board({
        title: "  看板 ",
        tiles: [
          { title: "T", metric: "m", unit: "", type: "chart" },
          { projectId: "p2", title: "", metric: "m2", unit: "", type: "chart" },
          { title: "X", metric: "", unit: "", type: "stat" },
        ],
        design: { width: 1600 },
      }),
    );
    expect(saved.title).toBe("看板");
    expect(saved.tiles.map((t) => t.metric)).toEqual(["m"]);
    expect(saved.design).toEqual({ width: 1600 });
    expect(boardForSave(board({})).design).toBeUndefined();
  });
});

describe("task columns", () => {
  it("sets the tasks entry's columns and keeps the other section keys", () => {
    const design = setTaskColumns({ sections: { tasks: { title: "日志" }, charts: { columns: 3 } } }, 4);
    expect(design).toEqual({ sections: { tasks: { title: "日志", columns: 4 }, charts: { columns: 3 } } });
    expect(taskColumns(design)).toBe(4);
    expect(taskColumns({ sections: { tasks: { columns: "9" } } })).toBe(0);
  });
});

describe("boardOf", () => {
  it("fills missing lists and drops wrongly typed fields", () => {
    expect(boardOf({ id: 3, title: "T", widgetIds: ["a", 1, "a"], tiles: [null, { metric: "m", type: "pie" }], design: [] })).toEqual({
      ...newBoard(),
      title: "T",
      widgetIds: ["a"],
      tiles: [{ title: "", metric: "m", unit: "", type: "chart" }],
    });
  });
});
