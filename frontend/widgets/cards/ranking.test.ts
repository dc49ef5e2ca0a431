import { describe, expect, it } from "vitest";
import { rankingLimit, rankingNumber, rankingView, shareText } from "./ranking";

describe("ranking rules", () => {
  it.each<[unknown, number]>([
    [undefined, 8],
    ["12", 8],
    [0, 8],
    [-5, 1],
    [7.9, 7],
    [250, 250],
    [NaN, 8],
  ])("limit %j shows %i rows", (limit, rows) => {
    expect(rankingLimit(limit)).toBe(rows);
  });

  it.each<[number | undefined, unknown, string]>([
    [1234, undefined, "1,234"],
    [12.345, undefined, "12.35"],
    [12.345, 1, "12.3"],
    [12.345, 9, "12.345000"],
    [12.345, -2, "12"],
    [undefined, undefined, "—"],
  ])("number %j with decimals %j is %s", (value, decimals, text) => {
    expect(rankingNumber(value, decimals)).toBe(text);
  });

  it.each<[number | undefined, number | undefined, string]>([
    [12.345, 100, "12.3%"],
    [0.05, 100, "<0.1%"],
    [0, 100, "0.0%"],
    [50, 0, "—"],
    [50, undefined, "—"],
    [undefined, 100, "—"],
  ])("share %j of total %j is %s", (share, total, text) => {
    expect(shareText(share, total)).toBe(text);
  });
});

describe("rankingView", () => {
  const data = {
    rows: [
      { label: "hk-web-1", detail: "香港", value: 1200, share: 60 },
      { label: "sh-gw-1", value: 800, share: 40 },
    ],
    total: 2000,
    missing: 1,
    count: 5,
    range: "6h",
  };

  it("summarises metric mode by range and value kind, with notes on missing and uncounted rows", () => {
    const view = rankingView({ agg: "sum", unit: "次", labelTitle: "服务器", valueTitle: "访问次数", limit: 1 }, data, false);
    expect(view).toMatchObject({
      collectorMode: false,
      summary: "近 6 小时 · 区间求和",
      total: "2,000",
      unit: "次",
      labelTitle: "服务器",
      valueTitle: "访问次数",
      limit: 1,
      missingNote: "1 项数据不足，未计入合计",
      countNote: "仅显示前 2 项，占比按全部 5 项计算",
    });
    expect(view.rows[0]).toEqual({ key: "0", position: 1, label: "hk-web-1", detail: "香港", value: "1,200", bar: 60, share: "60.0%" });
  });

  it("collector mode, compact form and defaults", () => {
    const view = rankingView({ collector_id: "col_1" }, { ...data, missing: 0, count: 2 }, true);
    expect(view).toMatchObject({ collectorMode: true, summary: "最新采集", labelTitle: "名称", valueTitle: "数值", limit: 3 });
    expect(view.missingNote).toBeUndefined();
    expect(view.countNote).toBeUndefined();
    expect(view.emptyText).toBe("暂无有效明细，请检查采集器数据和字段名");
  });

  it.each<[string, unknown]>([
    ["missing data", undefined],
    ["rows that are not a list", { rows: "x", total: "9" }],
  ])("%s: no rows, the metric-mode empty line, no NaN", (_, bad) => {
    const view = rankingView({}, bad, false);
    expect(view.rows).toEqual([]);
    expect(view.summary).toBe("近 24 小时 · 最新值");
    expect(view.emptyText).toBe("暂无有效数据，请检查指标和采样时间");
    expect(JSON.stringify(view)).not.toMatch(/NaN|null|Infinity/);
  });

  it("holds a share bar within 0..100 whatever the server sends", () => {
    const view = rankingView(
      {},
      {
        rows: [
          { label: "a", value: 1, share: 140 },
          { label: "b", value: 1, share: -3 },
          { label: "c", value: 1, share: "9" },
        ],
        total: 2,
      },
      false,
    );
    expect(view.rows.map((r) => r.bar)).toEqual([100, 0, 0]);
    expect(view.rows[2].share).toBe("—");
  });
});
