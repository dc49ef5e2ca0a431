import { describe, expect, it } from "vitest";
import { statHint, statView } from "./stat";

const NOW = Date.UTC(2026, 2, 10, 6, 0, 0);
const nowS = NOW / 1000;

describe("statHint", () => {
  it.each<[string, object, object, string]>([
    ["the configured hint first", { hint: "今日累计", agg: "sum" }, { at: nowS - 600, range: "6h" }, "今日累计"],
    ["an aggregation names the data's range", { agg: "sum", range: "7d" }, { range: "6h" }, "近 6 小时"],
    ["else the configuration's range", { agg: "max", range: "7d" }, {}, "近 7 天"],
    ["an unknown range counts as 24h", { agg: "avg", range: "2h" }, {}, "近 24 小时"],
    ["last: when it was taken", { agg: "last" }, { at: nowS - 600 }, "10 分钟前"],
    ["no aggregation: when it was taken", {}, { at: nowS - 7200 }, "2 小时前"],
    ["an ISO time", {}, { at: new Date(NOW - 120_000).toISOString() }, "2 分钟前"],
    ["nothing to say", {}, {}, ""],
    ["a time of 0 means never, so nothing", {}, { at: 0 }, ""],
    ["an empty hint does not count", { hint: "" }, { at: nowS - 60 }, "1 分钟前"],
  ])("%s", (_, config, data, hint) => {
    expect(statHint(config, data, NOW)).toBe(hint);
  });
});

describe("statView", () => {
  it("colours by threshold, badges the change and names the missing sources", () => {
    const view = statView(
      { unit: "ms", decimals: 1, warnAbove: 150, critAbove: 300, invert: true },
      {
        value: 320,
        previous: 200,
        at: nowS,
        available: 2,
        expected: 3,
        spark: [
          { t: 1, v: 2 },
          { t: 2, v: 3 },
        ],
      },
      NOW,
    );
    expect(view).toEqual({
      value: "320.0",
      color: "var(--down)",
      unit: "ms",
      badge: { tone: "dn", direction: "up", text: "▲ 60%" },
      hint: "刚刚",
      coverage: "已采集 2/3 个来源",
      spark: [
        { t: 1, v: 2 },
        { t: 2, v: 3 },
      ],
    });
  });

  it.each<[string, unknown, unknown, object]>([
    ["missing data", {}, undefined, { value: "—", color: undefined, badge: null, coverage: undefined, spark: [] }],
    ["value as text", {}, { value: "12", previous: 10 }, { value: "—", color: undefined, badge: null }],
    ["previous zero: no badge", {}, { value: 12, previous: 0 }, { value: "12", badge: null }],
    ["sparkline off", { sparkline: false }, { value: 1, spark: [{ t: 1, v: 1 }] }, { spark: undefined }],
    ["spark that is not a list", {}, { value: 1, spark: "x" }, { spark: [] }],
    ["bad samples are dropped", {}, { value: 1, spark: [{ t: 1, v: "2" }, null, { t: 2, v: 4 }] }, { spark: [{ t: 2, v: 4 }] }],
    ["as many sources as expected: no line", {}, { value: 1, available: 3, expected: 3 }, { coverage: undefined }],
    ["sources as text: no line", {}, { value: 1, available: "1", expected: 3 }, { coverage: undefined }],
    ["a unit that is not text", { unit: 5 }, { value: 1 }, { unit: "" }],
  ])("%s", (_, config, data, expected) => {
    expect(statView(config, data, NOW)).toMatchObject(expected);
  });
});
