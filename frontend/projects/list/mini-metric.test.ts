import { describe, expect, it } from "vitest";
import { miniView, type MiniValue } from "./mini-metric";

const spark2 = [
  { t: 1, v: 1 },
  { t: 2, v: 2 },
];

const value = (widget: unknown) => miniView(widget) as MiniValue;

describe("miniView", () => {
  it.each([
    // gauge limits are inclusive: at 80 warning, at 90 danger, below both the normal text colour
    ["gauge 79.9", { type: "gauge", config: {}, data: { value: 79.9 } }, "79.9", undefined, "var(--ok)", 79.9],
    ["gauge at warn", { type: "gauge", config: {}, data: { value: 80 } }, "80", "var(--warn)", "var(--warn)", 80],
    ["gauge at crit", { type: "gauge", config: {}, data: { value: 90 } }, "90", "var(--down)", "var(--down)", 90],
    // own limits and scale; the bar stops at 100 %
    ["gauge own limits", { type: "gauge", config: { max: 200, warn: 150, crit: 180 }, data: { value: 160 } }, "160", "var(--warn)", "var(--warn)", 80],
    ["gauge over max", { type: "gauge", config: { max: 50 }, data: { value: 95 } }, "95", "var(--down)", "var(--down)", 100],
    // a maximum of 0 counts as 100, as on the card gauge (no division by zero)
    ["gauge max 0", { type: "gauge", config: { max: 0 }, data: { value: 40 } }, "40", undefined, "var(--ok)", 40],
    ["gauge missing", { type: "gauge", config: {}, data: {} }, "—", undefined, "var(--ok)", 0],
  ])("%s", (_name, widget, text, color, barColor, percent) => {
    const view = value(widget);
    expect(view.value).toBe(text);
    expect(view.color).toBe(color);
    expect(view.after).toBe("%");
    expect(view.second).toEqual({ kind: "bar", percent: expect.closeTo(percent, 6), color: barColor });
  });

  it.each([
    // stat thresholds are strict: equal to a limit is not beyond it
    [{ warnAbove: 80, critAbove: 90 }, 90, "var(--warn)"],
    [{ warnAbove: 80, critAbove: 90 }, 90.5, "var(--down)"],
    [{ warnAbove: 80, critAbove: 90 }, 80, "var(--text)"],
    [{ warnBelow: 20, critBelow: 10 }, 10, "var(--warn)"],
    [{ warnBelow: 20, critBelow: 10 }, 9, "var(--down)"],
    [{}, 5, "var(--text)"],
  ])("a stat with %o at %d is coloured %s", (config, v, color) => {
    expect(value({ type: "stat", config, data: { value: v } }).color).toBe(color);
  });

  it.each([
    // no badge against 0; ▲ 5.0% and ▼ 50%; with invert a fall is good
    [{}, 100, 0, null],
    [{}, 105, 100, { tone: "up", text: "▲ 5.0%" }],
    [{}, 50, 100, { tone: "dn", text: "▼ 50%" }],
    [{ invert: true }, 50, 100, { tone: "up", text: "▼ 50%" }],
  ])("a stat %o of %d against %d has the badge %o", (config, v, previous, badge) => {
    const second = value({ type: "stat", config, data: { value: v, previous } }).second;
    expect(second === null ? null : second.kind === "badge" && { tone: second.badge.tone, text: second.badge.text }).toEqual(badge);
  });

  it("shows a stat with decimals and unit, and its spark", () => {
    const view = value({ type: "stat", config: { unit: "ms", decimals: 1 }, data: { value: 12.345, previous: 12.345, spark: spark2 } });
    expect([view.value, view.after, view.spark]).toEqual(["12.3", "ms", spark2]);
    expect(view.second).toEqual({ kind: "badge", badge: expect.objectContaining({ text: "■ 0.0%" }) });
  });

  it.each([
    [
      "progress with failures",
      { type: "progress", data: { counts: { success: 8, failed: 2, running: 1, total: 11 }, expected: 20 } },
      "8",
      "/ 20",
      { kind: "progress", failed: 2, running: 1 },
    ],
    ["progress clean", { type: "progress", data: { counts: { success: 3, total: 3 } } }, "3", "/ 3", { kind: "progress", failed: 0, running: 0 }],
    [
      "ranking",
      { type: "ranking", config: { unit: "次" }, data: { total: 1200, rows: [{ label: "上海" }, { label: "北京" }] } },
      "1,200",
      "次",
      { kind: "text", text: "第一名 · 上海" },
    ],
    ["ranking empty", { type: "ranking", data: { total: 0, rows: [] } }, "0", "", { kind: "text", text: "暂无数据" }],
    [
      "status",
      { type: "status", data: { items: [{ status: "ok" }, { status: "down" }, { status: "ok" }] } },
      "2",
      "/ 3 正常",
      { kind: "lamps", statuses: ["ok", "down", "ok"] },
    ],
    [
      "chart",
      {
        type: "chart",
        config: { unit: "MB" },
        data: {
          series: [
            {
              points: [
                { t: 1, v: 3 },
                { t: 2, v: 7 },
              ],
            },
            { points: [{ t: 1, v: 99 }] },
          ],
        },
      },
      "7",
      "MB",
      null,
    ],
    ["other type", { type: "markdown", data: { text: "# x" } }, "—", "", null],
  ])("%s", (_name, widget, text, after, second) => {
    const view = value(widget);
    expect([view.value, view.after]).toEqual([text, after]);
    expect(view.second).toEqual(second);
  });

  it.each([
    // no points: the second line alone; one point: the sparkline's own note, no second line; two: both
    [[], true],
    [[{ t: 1, v: 5 }], false],
    [spark2, true],
  ])("with spark %o the second line shows: %s", (spark, shown) => {
    const view = value({ type: "ranking", data: { total: 1, rows: [], spark } });
    expect(view.spark).toHaveLength(spark.length);
    expect(view.second !== null).toBe(shown);
  });

  it("takes a chart's first series as its sparkline", () => {
    expect(value({ type: "chart", data: { series: [{ points: spark2 }] } }).spark).toEqual(spark2);
  });

  it("gives the mini code with data, title and unit instead of the value", () => {
    expect(miniView({ type: "stat", title: "QPS", config: { unit: "次", view: { miniCode: "function Widget(){}" } }, data: { value: 3 } })).toEqual({
      kind: "code",
      title: "QPS",
      code: "function Widget(){}",
      data: { value: 3 },
      unit: "次",
    });
  });

  it.each([null, "x", 3, [], { type: "gauge", config: "bad", data: null }, { type: "stat", data: { value: "12", spark: "no" } }])(
    "reads a malformed widget %o without throwing or showing undefined",
    (widget) => {
      const view = value(widget);
      expect(JSON.stringify(view)).not.toMatch(/undefined|NaN/);
      expect(view.value).toBe("—");
    },
  );
});
