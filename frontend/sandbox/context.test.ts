import { describe, expect, it } from "vitest";
import { buildContext, fmt, type PayloadView } from "./context";
import { buildLines } from "./lines";
import type { ThemeRecord } from "./theme-record";

const components = { Sparkline: "S", TimeChart: "T", Gauge: "G", HourBars: "H" };
const view = (data: unknown, title = "访问量"): PayloadView => ({ data, title, unit: "次", theme: { scheme: "light" } as ThemeRecord });
const pts = (...vs: number[]) => vs.map((v, i) => ({ t: 100 + i, v }));

describe("chart lines", () => {
  it.each([
    [
      "non-empty inputs first",
      { inputs: [{ label: "A", metric: "a", points: pts(1) }], series: { b: pts(2) }, spark: pts(3) },
      [{ label: "A", metric: "a", points: pts(1) }],
    ],
    [
      "a series list, extra fields kept",
      { series: [{ label: "CPU", metric: "cpu", color: "red", points: pts(1, 2) }] },
      [{ label: "CPU", metric: "cpu", color: "red", points: pts(1, 2) }],
    ],
    [
      "a series object keyed by metric: one line per key",
      { inputs: [], series: { cpu: pts(1), mem: pts(2) } },
      [
        { label: "cpu", metric: "cpu", points: pts(1) },
        { label: "mem", metric: "mem", points: pts(2) },
      ],
    ],
    ["a spark list, labelled with the title", { spark: pts(5, 6) }, [{ label: "访问量", metric: "", points: pts(5, 6) }]],
    ["nothing", { value: 3 }, []],
    [
      "hostile entries: left out or cleaned",
      { series: [null, 3, { metric: "m", points: [{ t: 1, v: "2" }, { t: 2, v: 4 }, null, { t: Infinity, v: 1 }] }, { label: { x: 1 }, points: "no" }] },
      [
        { label: "m", metric: "m", points: [{ t: 2, v: 4 }] },
        { label: "", metric: "", points: [] },
      ],
    ],
  ])("%s", (_name, data, lines) => {
    expect(buildLines(data, "访问量")).toEqual(lines);
  });
});

describe("ctx", () => {
  const data = {
    metrics: { cpu: 42, zero: 0 },
    series: [
      { label: "内存", metric: "mem", points: pts(10, 20, 30) },
      { label: "CPU", metric: "cpu", points: pts(1) },
    ],
    data: { rows: [1] },
  };
  const ctx = buildContext(view(data), { tasks: [{ id: "t1" }] }, components);

  it.each([
    ["from the metrics object", "cpu", 42],
    ["a zero in the metrics object", "zero", 0],
    ["else the last point of the metric's line", "mem", 30],
    ["else nothing", "disk", undefined],
  ])("metric(): %s", (_name, name, value) => {
    expect(ctx.metric(name)).toBe(value);
  });

  it.each([
    ["the series object's entry", { series: { cpu: pts(7) } }, "cpu", pts(7)],
    ["else the points of the metric's line", data, "mem", pts(10, 20, 30)],
    ["else an empty list", data, "disk", []],
    ["an inputs line when inputs lead", { inputs: [{ metric: "q", points: pts(4) }], series: { cpu: pts(7) } }, "q", pts(4)],
  ])("series(): %s", (_name, d, name, points) => {
    expect(buildContext(view(d), d, components).series(name)).toEqual(points);
  });

  it("hands over the widget, tasks, data, texts, theme and components", () => {
    expect(ctx.widget).toEqual({ tasks: [{ id: "t1" }] });
    expect(ctx.tasks).toEqual([{ id: "t1" }]);
    expect(ctx.data).toEqual({ rows: [1] });
    expect([ctx.title, ctx.unit, ctx.height]).toEqual(["访问量", "次", undefined]);
    expect(ctx.theme.scheme).toBe("light");
    expect([ctx.Sparkline, ctx.TimeChart, ctx.Gauge, ctx.HourBars]).toEqual(["S", "T", "G", "H"]);
    expect(buildContext(view({}), null, components).tasks).toEqual([]);
    expect(buildContext(view({}), { tasks: "x" }, components).tasks).toEqual([]);
  });

  it("with inputs and a breakdown: the lines are the inputs and there are no usage groups", () => {
    const d = {
      inputs: [{ label: "A", metric: "a", points: pts(1) }],
      breakdown: { from: 0, to: 10, step: 3600, sources: [{ project: "p", label: "P", values: [1] }] },
    };
    const c = buildContext(view(d), d, components);
    expect(c.lines.map((l) => l.label)).toEqual(["A"]);
    expect(c.usage).toEqual({ groups: [] });
  });

  it.each([
    [123456, undefined, "12.3万"],
    [1234.5, 2, "1,234.50"],
    [0.05, undefined, "0.05"],
    [null, undefined, "—"],
    ["12", undefined, "—"],
    [undefined, 2, "—"],
  ])("fmt(%s, %s) is %s", (value, decimals, text) => {
    expect(fmt(value, decimals)).toBe(text);
  });
});
