import { describe, expect, it } from "vitest";
import { boardChoices, currentBoard, currentWidget, noWidgetLabel, widgetChoices } from "./board-picker";

const home = { value: "", label: "首页总控台" };

describe("board choices", () => {
  it.each<[string, unknown, { value: string; label: string }[]]>([
    ["no answer yet", undefined, [home]],
    ["projects not a list", { projects: { a: 1 } }, [home]],
    [
      "projects by name, else id",
      { projects: [{ project: { id: "p/1", name: "站点" } }, { project: { id: "p2", name: 7 } }] },
      [home, { value: "p/1", label: "站点" }, { value: "p2", label: "p2" }],
    ],
    [
      "rows without a usable id, and repeats, left out",
      {
        projects: [
          null,
          "x",
          { project: null },
          { project: { id: "" } },
          { project: { id: 3 } },
          { project: { id: "a" } },
          { project: { id: "a", name: "B" } },
        ],
      },
      [home, { value: "a", label: "a" }],
    ],
  ])("%s", (_, overview, expected) => {
    expect(boardChoices(overview)).toEqual(expected);
  });

  it.each<[string, string, string]>([
    ["home", "", ""],
    ["an offered project", "a", "a"],
    ["a project no longer offered falls back to home", "gone", ""],
  ])("current board: %s", (_, chosen, expected) => {
    expect(currentBoard([home, { value: "a", label: "A" }], chosen)).toBe(expected);
  });
});

describe("widget choices", () => {
  const cpu = { id: "w1", title: "CPU" };
  const disk = { id: "w2", title: "  " };

  it.each<[string, unknown, [string, string][]]>([
    ["no board", undefined, []],
    ["a board that is not a list", { w1: cpu }, []],
    [
      "titled, else by id",
      [cpu, disk],
      [
        ["w1", "CPU"],
        ["w2", "w2"],
      ],
    ],
    ["entries without an id, and repeats, left out", [null, 1, { title: "无 id" }, { id: 5 }, cpu, { id: "w1", title: "again" }], [["w1", "CPU"]]],
  ])("%s", (_, board, expected) => {
    expect(widgetChoices(board).map((c) => [c.id, c.label])).toEqual(expected);
  });

  it("keeps the widget record itself for the editor", () => {
    expect(widgetChoices([cpu])[0].widget).toBe(cpu);
  });

  it.each<[string, string, string | undefined]>([
    ["nothing chosen: the first", "", "w1"],
    ["the chosen one", "w2", "w2"],
    ["a chosen one the board no longer has: the first", "gone", "w1"],
  ])("current widget: %s", (_, chosen, expected) => {
    expect(currentWidget(widgetChoices([cpu, disk]), chosen)?.id).toBe(expected);
  });

  it("an empty board has no current widget and says whether it is still loading", () => {
    expect(currentWidget([], "w1")).toBeUndefined();
    expect([noWidgetLabel(true), noWidgetLabel(false)]).toEqual(["加载中…", "暂无组件"]);
  });
});
