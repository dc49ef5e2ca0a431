import { describe, expect, it } from "vitest";
import { titleCurveLabel, usageDataFacts, usageSettings } from "./read-widget";

describe("the curve label in the usage board's title row", () => {
  const widget = (usageLayout: unknown, code?: string) => ({ id: "w", title: "用量", config: { usageLayout, view: code ? { code } : {} } });
  it.each([
    ["projects without a usageCurve: cumulative", widget("projects"), {}, "累计曲线"],
    ["projectOverlay with a null usageCurve", widget("projectOverlay"), { usageCurve: null }, "累计曲线"],
    ["a usageCurve of the wrong type", widget("projects"), { usageCurve: 7 }, "累计曲线"],
    ["cumulative", widget("projects"), { usageCurve: "cumulative" }, "累计曲线"],
    ["interval with its bucket", widget("projectOverlay"), { usageCurve: "interval", usageBucketMinutes: 15 }, "分时 · 15 分钟"],
    ["interval without a bucket", widget("projects"), { usageCurve: "interval", usageBucketMinutes: "15" }, "分时曲线"],
    ["the bars layout has none", widget("bars"), { usageCurve: "interval" }, null],
    ["custom code has none", widget("projects", "export default () => null"), {}, null],
    ["no answer yet: nothing to describe", widget("projects"), undefined, null],
  ])("%s", (_name, w, data, label) => {
    expect(titleCurveLabel(usageSettings(w), data === undefined ? undefined : usageDataFacts(data))).toBe(label);
  });
});
