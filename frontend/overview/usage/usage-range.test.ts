import { describe, expect, it } from "vitest";
import { ownRange, rangeButtons, widgetDataFrom } from "./usage-range";

describe("rangeButtons", () => {
  it.each([
    // [own range, keys, labels]
    ["24h", ["1h", "6h", "24h", "7d", "30d"], ["1h", "6h", "24h", "7 天", "30 天"]],
    ["12h", ["1h", "6h", "12h", "24h", "7d", "30d"], ["1h", "6h", "12h", "24h", "7 天", "30 天"]],
    ["3d", ["1h", "6h", "24h", "3d", "7d", "30d"], ["1h", "6h", "24h", "3 天", "7 天", "30 天"]],
  ] as const)("own range %s", (own, keys, labels) => {
    const buttons = rangeButtons(own);
    expect(buttons.map((b) => b.key)).toEqual(keys);
    expect(buttons.map((b) => b.label)).toEqual(labels);
  });

  it.each([
    [{ range: "7d" }, "7d"],
    [{ range: "2w" }, "24h"],
    [{}, "24h"],
    [null, "24h"],
    [{ range: 7 }, "24h"],
  ])("own range of %j is %s", (config, range) => {
    expect(ownRange(config)).toBe(range);
  });
});

describe("widgetDataFrom", () => {
  const data = { from: 1, to: 2 };
  it.each([
    ["a list of widgets", [{ id: "x" }, { id: "o1", data }]],
    ["an object with widgets", { widgets: [{ id: "o1", data }] }],
  ])("finds the widget in %s", (_, answer) => {
    expect(widgetDataFrom(answer, "o1")).toBe(data);
  });

  it.each([
    ["without the widget", [{ id: "x", data }]],
    ["with the widget's data null", [{ id: "o1", data: null }]],
    ["that is not a list", "nope"],
    ["with junk entries", [null, 3, "o1"]],
  ])("fails for an answer %s", (_, answer) => {
    expect(() => widgetDataFrom(answer, "o1")).toThrow("无法获取该时间段的用量");
  });
});
