import { describe, expect, it } from "vitest";
import {
  canSave,
  combineResults,
  dataDump,
  derive,
  heightFromInput,
  initialDraft,
  metricChoices,
  previewRange,
  type EditorDraft,
  type PreviewSnapshot,
} from "./editor-model";

const src = (project: string, metric: string, label = "") => ({ key: "k", project, metric, label });
const draft = (over: Partial<EditorDraft> = {}): EditorDraft => ({ title: "图", unit: "", view: {}, sources: [], ...over });

describe("the starting draft", () => {
  it.each<[string, Parameters<typeof initialDraft>[0], Partial<EditorDraft>]>([
    ["a new chart gets one empty source of the project", undefined, { title: "", unit: "", view: {}, sources: [src("p1", "")] }],
    [
      "an existing widget without inputs gets none",
      { id: "w", title: "CPU", config: { unit: "%", view: { columns: 6 } } },
      { title: "CPU", unit: "%", view: { columns: 6 }, sources: [] },
    ],
    [
      "inputs become sources, broken fields empty",
      { id: "w", config: { view: { inputs: [{ project: "p2", metric: "m", label: 3 }, null, "x"] } } },
      { sources: [src("p2", "m")] },
    ],
    [
      "a custom widget's config code seeds the view's",
      { id: "w", type: "custom", config: { code: "function Widget(){}" } },
      { view: { code: "function Widget(){}" } },
    ],
    [
      "view code wins over a custom widget's config code",
      { id: "w", type: "custom", config: { code: "old", view: { code: "new" } } },
      { view: { code: "new" } },
    ],
    ["a wrongly typed config is no config", { id: "w", title: 7, config: "x" }, { title: "", unit: "", view: {}, sources: [] }],
  ])("%s", (_, widget, want) => {
    const got = initialDraft(widget, "p1");
    const { sources, ...rest } = want;
    expect(got).toMatchObject(rest);
    if (sources)
      expect(got.sources.map(({ project, metric, label }) => ({ project, metric, label }))).toEqual(
        sources.map(({ project, metric, label }) => ({ project, metric, label })),
      );
  });
});

describe("the view to save", () => {
  it.each<[string, EditorDraft, boolean, object]>([
    ["code fields are trimmed", draft({ view: { code: "  a  ", miniCode: "\n b \n" } }), true, { code: "a", miniCode: "b" }],
    ["blank code fields are removed", draft({ view: { code: "   ", miniCode: "", columns: 4 } }), true, { columns: 4 }],
    [
      "inputs of an existing widget with sources",
      draft({ view: { code: "c", inputs: [] }, sources: [src("p", "m", "别名")] }),
      true,
      { code: "c", inputs: [{ project: "p", metric: "m", label: "别名" }] },
    ],
    ["no inputs for an existing widget without sources", draft({ view: { inputs: [{ project: "p", metric: "m" }] } }), true, {}],
    ["no inputs for a new widget, sources or not", draft({ sources: [src("p", "m")] }), false, {}],
    ["unknown view keys stay", draft({ view: { height: 300, future: true } }), true, { height: 300, future: true }],
  ])("%s", (_, d, existing, view) => {
    expect(derive(d, existing).viewToSave).toEqual(view);
  });

  it("the preview's view carries the sources even for a new widget", () => {
    expect(derive(draft({ sources: [src("p", "m")] }), false).previewView).toEqual({ inputs: [{ project: "p", metric: "m", label: "" }] });
  });

  it.each<[string, Partial<EditorDraft>]>([
    ["title", { title: "另一个" }],
    ["unit", { unit: "ms" }],
    ["view", { view: { columns: 3 } }],
    ["a source's alias", { sources: [src("p", "m", "新")] }],
  ])("changing the %s changes the edit key", (_, change) => {
    const base = draft({ sources: [src("p", "m")] });
    expect(derive({ ...base, ...change }, true).editKey).not.toBe(derive(base, true).editKey);
  });

  it("a row's own key is not part of the edit key", () => {
    expect(derive(draft({ sources: [{ ...src("p", "m"), key: "a" }] }), true).editKey).toBe(
      derive(draft({ sources: [{ ...src("p", "m"), key: "b" }] }), true).editKey,
    );
  });
});

describe("blocking and save gating", () => {
  it.each<[string, EditorDraft, boolean, boolean]>([
    ["existing, sources without any code", draft({ sources: [src("p", "m")] }), true, true],
    ["existing, sources with home-card code only", draft({ sources: [src("p", "m")], view: { miniCode: "x" } }), true, false],
    ["new without a source", draft(), false, true],
    ["a source without its metric", draft({ sources: [src("p", "")] }), false, true],
    ["a source without its project", draft({ sources: [src("", "m")], view: { code: "c" } }), true, true],
    ["new with a blank title", draft({ title: "  ", sources: [src("p", "m")] }), false, true],
    ["existing with a blank title is not blocked (only unsaveable)", draft({ title: "" }), true, false],
  ])("%s: blocked %s", (_, d, existing, blocked) => {
    expect(derive(d, existing).blocked).toBe(blocked);
  });

  const snapshot = (d: EditorDraft): PreviewSnapshot => ({
    data: {},
    code: "",
    miniCode: "",
    key: derive(d, true).editKey,
    title: d.title,
    unit: d.unit,
    view: {},
  });
  const withCode = draft({ view: { code: "c" } });
  const withHome = draft({ view: { miniCode: "h" } });
  const withBoth = draft({ view: { code: "c", miniCode: "h" } });
  it.each<[string, EditorDraft, EditorDraft | null, string | undefined, string | undefined, boolean, boolean]>([
    ["no code needs no preview", draft(), null, undefined, undefined, false, true],
    ["no code, but busy", draft(), null, undefined, undefined, true, false],
    ["no code, blank title", draft({ title: " " }), null, undefined, undefined, false, false],
    ["code without a preview", withCode, null, undefined, undefined, false, false],
    ["code with a current successful preview", withCode, withCode, "", undefined, false, true],
    ["code whose preview has not reported yet", withCode, withCode, undefined, undefined, false, false],
    ["code whose preview failed", withCode, withCode, "组件运行出错：x", undefined, false, false],
    ["code edited after its preview", draft({ view: { code: "c2" } }), withCode, "", undefined, false, false],
    ["title edited after the preview", { ...withCode, title: "新" }, withCode, "", undefined, false, false],
    ["home-card code only, home card succeeded", withHome, withHome, "", "", false, true],
    ["home-card code only, home card pending", withHome, withHome, "", undefined, false, false],
    ["both, home card failed", withBoth, withBoth, "", "组件编译失败：x", false, false],
    ["both succeeded", withBoth, withBoth, "", "", false, true],
  ])("%s", (_, d, previewed, main, home, busy, want) => {
    const gate = { busy, derived: derive(d, true), title: d.title, preview: previewed && snapshot(previewed), mainResult: main, homeResult: home };
    expect(canSave(gate)).toBe(want);
  });
});

describe("small rules", () => {
  it.each<[object | undefined, string]>([
    [{ data: { range: "7d" }, config: { range: "1h" } }, "7d"],
    [{ data: {}, config: { range: "1h" } }, "1h"],
    [{ data: { range: "99y" } }, "24h"],
    [undefined, "24h"],
  ])("preview range of %j is %s", (widget, range) => {
    expect(previewRange(widget)).toBe(range);
  });

  it.each<[string, boolean, number | undefined]>([
    ["", false, undefined],
    ["0", true, undefined],
    ["abc", true, undefined],
    ["50", false, 50],
    ["50", true, 80],
    ["5000", true, 1200],
    ["240.6", true, 241],
  ])("height %j (leaving the field: %s) is %j", (input, clamp, height) => {
    expect(heightFromInput(input, clamp)).toBe(height);
  });

  it("metric choices keep the current metric first, without duplicates or empty names", () => {
    expect(metricChoices("b", ["a", "b", "", "c"], "ready")).toEqual({ first: "选择采集指标", entries: ["b", "a", "c"] });
    expect(metricChoices("", undefined, "loading")).toEqual({ first: "读取中…", entries: [] });
    expect(metricChoices("x", undefined, "error").first).toBe("读取失败");
  });
});

describe("the data dump", () => {
  it("cuts every list to 4 entries, nested ones too", () => {
    const dump = JSON.parse(dataDump({ series: [1, 2, 3, 4, 5, 6].map((i) => ({ i, points: [1, 2, 3, 4, 5] })) }));
    expect(dump.series).toHaveLength(4);
    expect(dump.series[3].points).toEqual([1, 2, 3, 4]);
  });

  it("cuts the text to 4800 characters and indents by two spaces", () => {
    const dump = dataDump({ text: "x".repeat(10_000) });
    expect(dump).toHaveLength(4800);
    expect(dataDump({ a: 1 })).toBe('{\n  "a": 1\n}');
  });

  it("nothing is an empty object", () => {
    expect(dataDump(undefined)).toBe("{}");
  });
});

describe("the main result at two widths", () => {
  it.each<[string | undefined, string | undefined, string | undefined]>([
    [undefined, undefined, undefined],
    ["", undefined, undefined],
    ["", "", ""],
    [undefined, "错", "错"],
    ["甲", "乙", "甲"],
  ])("desktop %j and phone %j give %j", (desktop, phone, want) => {
    expect(combineResults(desktop, phone)).toBe(want);
  });
});

describe("the edit key of the code texts", () => {
  it.each<[Record<string, unknown>, Record<string, unknown>]>([
    [
      { code: "ab", miniCode: "c" },
      { code: "a", miniCode: "bc" },
    ],
    [{ code: "a" }, { code: "b" }],
    [{ miniCode: "x" }, {}],
  ])("%j and %j differ", (a, b) => {
    expect(derive(draft({ view: a }), true).editKey).not.toBe(derive(draft({ view: b }), true).editKey);
  });
});
