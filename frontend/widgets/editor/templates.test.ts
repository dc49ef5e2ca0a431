import { describe, expect, it } from "vitest";
import { compileWidget } from "../../sandbox/compile";
import { CODE_TEMPLATES } from "./templates";

// Each template compiled as the sandbox compiles it and run against a recording element factory.

interface El {
  type: unknown;
  props: Record<string, unknown> | null;
  children: unknown[];
}
const React = {
  Fragment: "Fragment",
  createElement: (type: unknown, props: Record<string, unknown> | null, ...children: unknown[]): El => ({ type, props, children }),
};
const TimeChart = "TimeChart";
const Sparkline = "Sparkline";
const Gauge = "Gauge";

const line = (label: string, vs: number[]) => ({ label, metric: label, points: vs.map((v, i) => ({ t: i * 60, v })) });
const ctx = (over: Record<string, unknown> = {}) => ({
  title: "标题",
  unit: "ms",
  height: undefined,
  widget: {},
  lines: [line("a", [1, 2, 3]), line("b", [4, 5])],
  usage: { groups: [], total: undefined, trend: undefined },
  fmt: (v: unknown) => `f(${String(v)})`,
  theme: { series: ["#s1", "#s2"] },
  TimeChart,
  Sparkline,
  Gauge,
  ...over,
});

function run(label: string, c: ReturnType<typeof ctx>): El {
  const template = CODE_TEMPLATES.find((t) => t.label === label);
  if (!template) throw new Error("no template " + label);
  const compiled = compileWidget(template.code, React);
  if ("error" in compiled) throw new Error(compiled.error);
  return compiled.widget({ ctx: c }) as El;
}

/** Every element of a tree, depth first. */
const all = (node: unknown): El[] =>
  node && typeof node === "object" && "type" in node ? [node as El, ...(node as El).children.flatMap(all)] : Array.isArray(node) ? node.flatMap(all) : [];
const texts = (node: unknown): string[] =>
  typeof node === "string" || typeof node === "number"
    ? [String(node)]
    : Array.isArray(node)
      ? node.flatMap(texts)
      : node && typeof node === "object"
        ? (node as El).children.flatMap(texts)
        : [];

describe("code templates", () => {
  it("are the eight of the menu, in order", () => {
    expect(CODE_TEMPLATES.map((t) => t.label)).toEqual(["折线图", "面积图", "柱状图", "堆叠柱图", "柱线组合", "数字卡片", "仪表盘", "明细列表"]);
  });

  it.each<[string, string, number]>([
    ["折线图", "line", 210],
    ["面积图", "area", 210],
    ["柱状图", "bar", 210],
  ])("%s draws every line as %s, %i px high unless a height is asked", (label, kind, height) => {
    const c = ctx();
    expect(run(label, c).props).toMatchObject({ series: c.lines, kind, unit: "ms", height });
    expect(run(label, ctx({ height: 400 })).props).toMatchObject({ height: 400 });
  });

  it("堆叠柱图 stacks the usage groups when there are any, else the lines", () => {
    const groups = [line("商城", [1]), line("官网", [2])];
    const stacked = run("堆叠柱图", ctx({ usage: { groups, total: undefined, trend: undefined } })).props;
    expect(stacked).toMatchObject({ height: 220, series: groups.map((g) => ({ ...g, kind: "bar", stack: "total" })) });
    const plain = run("堆叠柱图", ctx()).props as { series: { label: string; stack: string }[] };
    expect(plain.series.map((s) => [s.label, s.stack])).toEqual([
      ["a", "total"],
      ["b", "total"],
    ]);
  });

  it.each<[string, Record<string, unknown>, [string, string | undefined, string | undefined][]]>([
    [
      "no usage total: the second row is a line",
      {},
      [
        ["a", "bar", "total"],
        ["b", "line", undefined],
      ],
    ],
    [
      "a total and a trend: all bars, the trend a line in the first series colour",
      { usage: { groups: [], total: line("合计", [1]), trend: line("累计总量", [9]) } },
      [
        ["a", "bar", "total"],
        ["b", "bar", "total"],
        ["累计总量", "line", undefined],
      ],
    ],
  ])("柱线组合, %s", (_, over, rows) => {
    const props = run("柱线组合", ctx(over)).props as { height: number; series: { label: string; kind: string; stack?: string; color?: string }[] };
    expect(props.height).toBe(230);
    expect(props.series.map((s) => [s.label, s.kind, s.stack])).toEqual(rows);
    if (rows.length === 3) expect(props.series[2].color).toBe("#s1");
  });

  it.each<[string, Record<string, unknown>, string]>([
    ["the last point of the first line", {}, "f(3)"],
    ["the widget's value without lines", { lines: [], widget: { value: 42 } }, "f(42)"],
  ])("数字卡片 shows %s with the unit over a 48 px sparkline", (_, over, value) => {
    const tree = run("数字卡片", ctx(over));
    expect(texts(tree)).toContain(value);
    expect(texts(tree).join("")).toContain(" ms");
    expect(all(tree).find((e) => e.type === Sparkline)?.props).toMatchObject({ height: 48 });
  });

  it("仪表盘 is a dial of the same value up to 100, labelled with the title", () => {
    expect(run("仪表盘", ctx()).props).toEqual({ value: 3, unit: "ms", label: "标题", max: 100 });
  });

  it.each<[string, Record<string, unknown>, string[]]>([
    [
      "rows with label and value",
      {
        widget: {
          rows: [
            { label: "首页", value: 12 },
            { title: "T", status: "ok" },
          ],
        },
      },
      ["首页", "12", "T", "ok"],
    ],
    ["items before tasks", { widget: { tasks: [{ name: "任务" }], items: [{ name: "采集", kind: "http" }] } }, ["采集", "http"]],
    ["the lines without lists, their last points; a position for no name", { lines: [{ points: [{ t: 1, v: 7 }] }] }, ["1", "7"]],
  ])("明细列表 lists %s", (_, over, want) => {
    expect(texts(run("明细列表", ctx(over)))).toEqual(want);
  });
});
