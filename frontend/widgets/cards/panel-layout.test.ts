import { describe, expect, it } from "vitest";
import { menuItems, panelLayout, viewSettings, type MenuOffers } from "./panel-layout";

const all: MenuOffers = { customise: true, edit: true, pin: true, resize: true, remove: true };

describe("viewSettings", () => {
  it.each<[string, unknown, object]>([
    ["nothing", {}, {}],
    ["no config at all", null, {}],
    ["a view that is not an object", { view: "wide" }, {}],
    ["every key", { view: { code: "  fn  ", height: 240, columns: 8, mobileColumns: 1 } }, { code: "fn", height: 240, columns: 8, mobileColumns: 1 }],
    ["blank code is no code", { view: { code: "   " } }, {}],
    ["numbers as text are left out", { view: { height: "240", columns: "8" } }, {}],
    ["spans beyond the grid are held to it", { view: { columns: 30, mobileColumns: 5 } }, { columns: 12, mobileColumns: 2 }],
    ["spans below one", { view: { columns: 0, mobileColumns: -3 } }, { columns: 1, mobileColumns: 1 }],
    ["a height of zero or less is none", { view: { height: -10 } }, {}],
  ])("%s", (_, config, expected) => {
    const clean = Object.fromEntries(Object.entries(viewSettings(config)).filter(([, v]) => v !== undefined));
    expect(clean).toEqual(expected);
  });
});

describe("panelLayout", () => {
  it.each<[string, unknown, object, boolean, string, object]>([
    ["plain medium widget", undefined, {}, false, "panel widget w-md", {}],
    ["unknown size counts as md", "huge", {}, false, "panel widget w-md", {}],
    ["small, menu open", "sm", {}, true, "panel widget w-sm menu-open", {}],
    ["own columns", "lg", { columns: 8 }, false, "panel widget w-lg view-cols", { "--cols": 8 }],
    ["wide own columns also take the rest of the row", "xl", { columns: 10 }, false, "panel widget w-xl view-cols", { "--cols": 10, "--remaining": 12 }],
    [
      "phone span and height",
      "md",
      { mobileColumns: 1, height: 300 },
      false,
      "panel widget w-md view-mobile view-height",
      { "--mobile-span": 1, "--widget-height": "300px" },
    ],
  ])("%s", (_, size, view, open, className, style) => {
    expect(panelLayout(size, view, open)).toEqual({ className, style });
  });
});

describe("menuItems", () => {
  const labels = (...args: Parameters<typeof menuItems>) => menuItems(...args).map((i) => i.label);

  it("offers every item in order when every callback is given", () => {
    expect(labels("w1", false, {}, all)).toEqual(["自定义组件", "编辑排行列表", "置顶到首页", "切换宽度", "删除组件"]);
    expect(menuItems("w1", false, {}, all).at(-1)).toMatchObject({ key: "delete", danger: true });
  });

  it.each<[string, Parameters<typeof menuItems>, string[]]>([
    ["no id, no menu", ["", false, {}, all], []],
    ["an id that is not text", [42, false, {}, all], []],
    ["pinned reads unpin", ["w1", true, {}, { ...all, customise: false, edit: false, resize: false, remove: false }], ["取消首页置顶"]],
    ["own columns: no width switch", ["w1", false, { columns: 6 }, all], ["自定义组件", "编辑排行列表", "置顶到首页", "删除组件"]],
    ["only the callbacks given", ["w1", false, {}, { customise: false, edit: false, pin: false, resize: true, remove: true }], ["切换宽度", "删除组件"]],
  ])("%s", (_, args, expected) => {
    expect(labels(...args)).toEqual(expected);
  });
});
