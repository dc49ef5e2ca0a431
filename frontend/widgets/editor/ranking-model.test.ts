import { describe, expect, it } from "vitest";
import {
  canSaveRanking,
  clampLimit,
  collectorChoices,
  initialRanking,
  nameForMetric,
  nextOrder,
  rankingConfig,
  readCollectors,
  rowMetricChoices,
  type RankingDraft,
} from "./ranking-model";

describe("the limit", () => {
  it.each<[unknown, number]>([
    ["abc", 8],
    ["0", 8],
    [0, 8],
    ["", 8],
    ["-5", 1],
    ["250", 200],
    ["7.9", 7],
    [" 12 ", 12],
    ["1e3", 200],
    [NaN, 8],
    [Infinity, 8],
  ])("%j becomes %i", (input, limit) => {
    expect(clampLimit(input)).toBe(limit);
  });
});

const collectors = readCollectors([
  { id: "c1", name: "主机采集", type: "server", enabled: true, metricPrefix: "srv.", config: {} },
  { id: "c2", name: "hk 采集", type: "server", enabled: true, metricPrefix: "srv.hk1.", config: { serverId: "s1" } },
  { id: "c3", name: "停用", type: "command", enabled: false, metricPrefix: "srv.hk1.cpu", config: {} },
  { id: "c4", name: "无前缀", type: "command", enabled: true, metricPrefix: "", config: {} },
  { id: "c5", name: "页面", type: "ssh_command", enabled: true, metricPrefix: "web.", config: { serverId: "gone" } },
  { name: "无 id" },
]);
const servers = [{ id: "s1", name: "hk-web-1" }, { id: 5 }];

describe("naming a row after its metric", () => {
  it.each<[string, string]>([
    ["srv.hk1.cpu_pct", "hk-web-1"], // the longer prefix wins, named after its server; the disabled longer one is skipped
    ["srv.sh1.cpu_pct", "主机采集"], // no server configured: the collector's name
    ["web.latency_ms", "页面"], // its server is unknown: the collector's name
    ["api.latency_ms", ""], // no collector's prefix begins it; the empty prefix counts for none
  ])("%s is named %j", (metric, name) => {
    expect(nameForMetric(metric, collectors, servers)).toBe(name);
  });
});

describe("choices", () => {
  it("collectors: detail ones and the chosen one whatever its type", () => {
    expect(collectorChoices(collectors, "c2").entries.map((c) => c.id)).toEqual(["c2", "c3", "c4", "c5"]);
    expect(collectorChoices(collectors, "").first).toBe("选择采集器");
    expect(collectorChoices([], "").first).toBe("暂无明细采集器");
  });

  it("metrics: a current metric the project lost stays an entry", () => {
    expect(rowMetricChoices("old", ["a", "b"])).toEqual({ first: "选择指标", entries: ["old", "a", "b"] });
    expect(rowMetricChoices("a", ["a", "b"]).entries).toEqual(["a", "b"]);
    expect(rowMetricChoices("", []).first).toBe("暂无指标");
  });
});

describe("the ranking draft and what it saves", () => {
  it("a new ranking starts from the defaults with one empty row", () => {
    const d = initialRanking(undefined);
    expect(d).toMatchObject({
      title: "服务器访问排行",
      labelTitle: "服务器",
      valueTitle: "访问次数",
      unit: "次",
      range: "24h",
      agg: "last",
      limit: "8",
      mode: "metric",
    });
    expect(d.rows.map((r) => r.metric)).toEqual([""]);
  });

  it("an existing collector ranking keeps its fields and its other keys", () => {
    const d = initialRanking({ id: "w", title: "热门页面", config: { collector_id: "c5", labelKey: "path", limit: 500, decimals: 1 } });
    expect(d).toMatchObject({ mode: "collector", collectorId: "c5", labelKey: "path", limit: "200", labelTitle: "", rest: { decimals: 1 } });
    expect(rankingConfig(d)).toEqual({
      decimals: 1,
      labelTitle: "",
      valueTitle: "",
      unit: "",
      range: "24h",
      agg: "last",
      limit: 200,
      collector_id: "c5",
      labelKey: "path",
    });
  });

  it.each<[string, Partial<RankingDraft>, object, string[]]>([
    ["metric mode drops the collector", { mode: "metric", collectorId: "c5" }, { series: [{ metric: "m", label: "甲" }] }, ["collector_id"]],
    [
      "collector mode drops the rows",
      { mode: "collector", collectorId: "c5", valueKey: " hits " },
      { collector_id: "c5", valueKey: "hits" },
      ["series", "labelKey"],
    ],
    ["the limit is clamped when saved", { limit: "0" }, { limit: 8 }, []],
  ])("%s", (_, change, has, absent) => {
    const base = { ...initialRanking(undefined), rows: [{ key: "a", metric: "m", label: "甲" }] };
    const config = rankingConfig({ ...base, ...change });
    expect(config).toMatchObject(has);
    for (const key of absent) expect(config).not.toHaveProperty(key);
  });

  it.each<[string, Partial<RankingDraft>, boolean, boolean]>([
    ["rows with metrics", {}, false, true],
    ["busy", {}, true, false],
    ["blank title", { title: " " }, false, false],
    ["a row without its metric", { rows: [{ key: "a", metric: "", label: "" }] }, false, false],
    ["no rows", { rows: [] }, false, false],
    ["collector mode without a collector", { mode: "collector" }, false, false],
    ["collector mode with one", { mode: "collector", collectorId: "c1", rows: [] }, false, true],
  ])("save with %s: %s", (_, change, busy, want) => {
    const base = { ...initialRanking(undefined), rows: [{ key: "a", metric: "m", label: "" }] };
    expect(canSaveRanking({ ...base, ...change }, busy)).toBe(want);
  });

  it.each<[unknown, number]>([
    [[{ order: 3 }, { order: 7 }, { order: "9" }], 8],
    [[], 1],
    [[{ order: -4 }], 1],
    ["none", 1],
  ])("the next order after %j is %i", (board, order) => {
    expect(nextOrder(board)).toBe(order);
  });
});
