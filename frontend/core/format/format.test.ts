import { describe, expect, it } from "vitest";
import {
  bucketLength,
  changeBadge,
  checkRange,
  clock,
  clockSeconds,
  curveLabel,
  drawnStatus,
  fullDateTime,
  progressCounts,
  rangeChoices,
  rangeHours,
  rangeLabel,
  resourceStatus,
  roleLabel,
  shortDateTime,
  statusLabel,
  thresholdColor,
  timeAgo,
  vendorLabel,
} from ".";

const NOW = Date.UTC(2026, 4, 20, 12, 0, 0);
const ago = (s: number) => NOW / 1000 - s;

describe("time ago", () => {
  it.each([
    ["no time", undefined, "从未"],
    ["null", null, "从未"],
    ["empty text", "", "从未"],
    ["zero seconds (never happened)", 0, "从未"],
    ["unparsable text", "yesterday-ish", "—"],
    ["NaN", Number.NaN, "—"],
    ["44 s", ago(44), "刚刚"],
    ["44.6 s rounds to 45", ago(44.6), "1 分钟前"],
    ["46 s", ago(46), "1 分钟前"],
    ["future", ago(-600), "刚刚"],
    ["3,599 s", ago(3599), "60 分钟前"],
    ["3,600 s", ago(3600), "1 小时前"],
    ["5.5 h", ago(5.5 * 3600), "6 小时前"],
    ["86,399 s", ago(86_399), "24 小时前"],
    ["one day", ago(86_400), "1 天前"],
    ["29.4 days", ago(29.4 * 86_400), "29 天前"],
    ["ISO text 2 h ago", new Date(NOW - 7_200_000).toISOString(), "2 小时前"],
  ])("%s", (_name, time, expected) => {
    expect(timeAgo(time, NOW)).toBe(expected);
  });

  it("gives the calendar date from 30 days on, without leading zeros", () => {
    const t = new Date(2026, 0, 5, 8, 0).getTime() / 1000;
    expect(timeAgo(t, NOW)).toBe("2026/1/5");
    expect(timeAgo(ago(30 * 86_400), NOW)).toMatch(/^\d{4}\/\d{1,2}\/\d{1,2}$/);
  });
});

describe("clock and short date-time", () => {
  const t = new Date(2026, 2, 7, 9, 5, 59).getTime() / 1000;
  it.each([
    [clock, t, "09:05"],
    [shortDateTime, t, "3/7 09:05"],
    [shortDateTime, new Date(2026, 11, 31, 23, 0).getTime() / 1000, "12/31 23:00"],
    [clock, undefined, "—"],
    [shortDateTime, Number.NaN, "—"],
    [clockSeconds, t, "09:05:59"],
    [clockSeconds, new Date(t * 1000).toISOString(), "09:05:59"],
    [fullDateTime, t, "2026/03/07 09:05:59"],
    [fullDateTime, "yesterday", "—"],
    [fullDateTime, 0, "—"],
    [clockSeconds, 1e20, "—"],
    [clockSeconds, { at: t }, "—"],
  ])("%o(%s) is %s", (fn, time, expected) => {
    expect((fn as (time: unknown) => string)(time)).toBe(expected);
  });
});

describe("bucket length and curve label", () => {
  it.each([
    [bucketLength(60), "1 小时"],
    [bucketLength(15), "15 分钟"],
    [bucketLength(120), "120 分钟"],
    [bucketLength(undefined), "—"],
    [curveLabel("total"), "累计曲线"],
    [curveLabel(undefined, 15), "累计曲线"],
    [curveLabel("interval", 60), "分时 · 1 小时"],
    [curveLabel("interval", 5), "分时 · 5 分钟"],
    [curveLabel("interval"), "分时曲线"],
    [curveLabel("interval", 0), "分时曲线"],
  ])("%s", (actual, expected) => {
    expect(actual).toBe(expected);
  });
});

describe("ranges", () => {
  it.each([
    ["1h", "1h", 1, "1 小时"],
    ["12h", "12h", 12, "12 小时"],
    ["3d", "3d", 72, "3 天"],
    ["7d", "7d", 168, "7 天"],
    ["30d", "30d", 720, "30 天"],
    ["2h", "24h", 24, "24 小时"],
    ["", "24h", 24, "24 小时"],
    [null, "24h", 24, "24 小时"],
    ["7D", "24h", 24, "24 小时"],
  ])("%s → %s", (input, key, hours, label) => {
    expect(checkRange(input)).toBe(key);
    expect(rangeHours(input)).toBe(hours);
    expect(rangeLabel(input)).toBe(label);
  });

  it("orders choices by hours whatever order they are asked in", () => {
    expect(rangeChoices(["30d", "1h", "24h", "7d"]).map((c) => c.key)).toEqual(["1h", "24h", "7d", "30d"]);
    expect(rangeChoices().map((c) => c.hours)).toEqual([1, 6, 12, 24, 72, 168, 720]);
  });
});

describe("labels", () => {
  it.each([
    [statusLabel("firing"), "告警中"],
    [statusLabel("cancelled"), "取消"],
    [statusLabel("paused"), "paused"],
    [statusLabel("constructor"), "constructor"],
    [vendorLabel("tencentcloud"), "腾讯云"],
    [vendorLabel("self"), "自建"],
    [vendorLabel("linode"), "linode"],
    [roleLabel("database"), "数据库"],
    [roleLabel("toString"), "toString"],
    [drawnStatus("success"), "ok"],
    [drawnStatus("failed"), "down"],
    [drawnStatus("firing"), "down"],
    [drawnStatus("running"), "running"],
  ])("%s", (actual, expected) => {
    expect(actual).toBe(expected);
  });
});

describe("resource status from collectors", () => {
  const c = (resourceId: string, status: string) => ({ resourceId, status });
  it.each([
    ["no collector of its own", [c("other", "down")], null],
    ["one down among ok", [c("r", "ok"), c("r", "down"), c("r", "warn")], "down"],
    ["warn beats ok", [c("r", "ok"), c("r", "warn")], "warn"],
    ["all ok", [c("r", "ok"), c("r", "ok"), c("x", "down")], "ok"],
    ["ok and unknown", [c("r", "ok"), c("r", "unknown")], "unknown"],
    ["ok and a missing status", [c("r", "ok"), { resourceId: "r" }], "unknown"],
  ])("%s", (_name, collectors, expected) => {
    expect(resourceStatus("r", collectors)).toBe(expected);
  });
});

describe("threshold colour", () => {
  const cfg = { critAbove: 90, warnAbove: 70, critBelow: 5, warnBelow: 10 };
  it.each([
    [95, cfg, "var(--down)"],
    [90, cfg, "var(--warn)"], // strict: equal to critAbove is only above warnAbove
    [70, cfg, "var(--text)"],
    [4, cfg, "var(--down)"],
    [5, cfg, "var(--warn)"],
    [10, cfg, "var(--text)"],
    [50, {}, "var(--text)"],
    [50, { warnAbove: "40" }, "var(--text)"],
    [undefined, cfg, undefined],
    [Number.NaN, cfg, undefined],
  ])("%s with %o", (value, config, expected) => {
    expect(thresholdColor(value, config)).toBe(expected);
  });
});

describe("change badge", () => {
  it.each([
    [110, 100, false, { tone: "up", direction: "up", text: "▲ 10%" }],
    [103.44, 100, false, { tone: "up", direction: "up", text: "▲ 3.4%" }],
    [90, 100, false, { tone: "dn", direction: "down", text: "▼ 10%" }],
    [90, 100, true, { tone: "up", direction: "down", text: "▼ 10%" }],
    [120, 100, true, { tone: "dn", direction: "up", text: "▲ 20%" }],
    [100.4, 100, false, { tone: "flat", direction: "flat", text: "■ 0.4%" }],
    [99.5, 100, true, { tone: "flat", direction: "flat", text: "■ 0.5%" }],
    [-50, -100, false, { tone: "up", direction: "up", text: "▲ 50%" }],
  ])("%s against %s (invert %s)", (value, previous, invert, expected) => {
    expect(changeBadge(value, previous, invert)).toEqual(expected);
  });

  it.each([
    [10, 0],
    [undefined, 10],
    [10, undefined],
    [Number.POSITIVE_INFINITY, 10],
    [1e308, -1e-308],
  ])("shows nothing for %s against %s", (value, previous) => {
    expect(changeBadge(value, previous)).toBeNull();
  });
});

describe("progress counts", () => {
  it.each([
    ["plain", { counts: { success: 6, failed: 1, cancelled: 1, running: 2, total: 10 } }, 8, 10, 60],
    ["expected above total", { counts: { success: 5, total: 10 }, expected: 20 }, 5, 20, 25],
    ["total above expected", { counts: { success: 5, total: 10 }, expected: 4 }, 5, 10, 50],
    ["nothing counted", { counts: {} }, 0, 0, 0],
    ["no data", undefined, 0, 0, 0],
    ["junk counts", { counts: { success: "3", failed: null, total: 4 } }, 0, 4, 0],
  ])("%s", (_name, data, done, total, percent) => {
    const p = progressCounts(data as Parameters<typeof progressCounts>[0]);
    expect([p.done, p.total, p.percent]).toEqual([done, total, percent]);
  });
});
