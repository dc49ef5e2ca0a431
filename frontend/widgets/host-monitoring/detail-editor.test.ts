import { describe, expect, it } from "vitest";
import { canSave, detailToSave, editorStart, emptyRow, metricOptions, type MetricRow } from "./detail-editor";

const row = (metric: string, patch: Partial<MetricRow> = {}): MetricRow => ({ ...emptyRow(), metric, ...patch });

describe("resource detail editor", () => {
  it.each<[string, unknown, string, string[]]>([
    ["a detail", { title: "接口趋势", metrics: [{ metric: "api.qps", label: "QPS", unit: "次", agg: "max" }] }, "接口趋势", ["api.qps"]],
    ["none", undefined, "", []],
    ["metrics that are not a list", { metrics: "api.qps" }, "", []],
    ["mistyped entries", { title: 3, metrics: [null, { metric: 4 }, { metric: "x", agg: "median" }] }, "", ["", "x"]],
  ])("starts from %s", (_name, detail, title, metrics) => {
    const start = editorStart(detail);
    expect(start.title).toBe(title);
    expect(start.rows.map((r) => r.metric)).toEqual(metrics);
    // an unknown aggregation falls back to the latest value
    expect(start.rows.every((r) => ["last", "max"].includes(r.agg))).toBe(true);
  });

  it("offers the row's own metric first and disables names other rows use", () => {
    const rows = [row("b"), row("a"), row("")];
    expect(metricOptions(rows, 0, ["a", "b", "c", "b"])).toEqual([
      { name: "b", disabled: false },
      { name: "a", disabled: true },
      { name: "c", disabled: false },
    ]);
    expect(metricOptions(rows, 2, ["a", "c"]).map((o) => [o.name, o.disabled])).toEqual([
      ["a", true],
      ["c", false],
    ]);
  });

  it.each<[string, MetricRow[], boolean, boolean]>([
    ["every row has a metric", [row("a"), row("b")], false, true],
    ["a row without a metric", [row("a"), row("")], false, false],
    ["while saving", [row("a")], true, false],
    ["no rows", [], false, true],
  ])("save allowed: %s", (_name, rows, saving, allowed) => {
    expect(canSave(rows, saving)).toBe(allowed);
  });

  it.each<[string, string, MetricRow[], unknown]>([
    ["no rows and no title: an empty detail", "", [], {}],
    ["no rows keeps a typed title", " 接口趋势 ", [], { title: "接口趋势" }],
    [
      "rows with their fields",
      "接口趋势",
      [row("api.qps", { label: "QPS", unit: "次", agg: "max" })],
      { title: "接口趋势", metrics: [{ metric: "api.qps", label: "QPS", unit: "次", agg: "max" }] },
    ],
  ])("%s", (_name, title, rows, detail) => {
    expect(detailToSave(title, rows)).toEqual(detail);
  });
});
