import { describe, expect, it } from "vitest";
import { cardSeries, chartCardHeight, chartKind, featuredLine, metricColor, usageLabel } from "./chart";

describe("metricColor", () => {
  it.each<[string, number, string | undefined]>([
    ["mem_used_mb", 0, "var(--s2)"],
    ["mem_used_mb", 1, "var(--s7)"],
    ["srv.memory_pct", 3, "var(--s8)"],
    ["mem_free", 4, "var(--s2)"],
    ["cpu_pct", 0, "var(--s1)"],
    ["cpu_pct", 2, "var(--s3)"],
    ["disk_used", 1, "var(--s6)"],
    ["disk_used", 3, "var(--s1)"],
    ["cdn.visits_5m", 0, undefined],
    // "memory" is checked before "cpu_"
    ["cpu_memory", 0, "var(--s2)"],
  ])("%s at index %i", (metric, index, color) => {
    expect(metricColor(metric, index)).toBe(color);
  });
});

describe("cardSeries", () => {
  it("keeps a server colour, colours by name otherwise, and drops bad samples", () => {
    const series = cardSeries({
      series: [
        {
          metric: "mem_used_mb",
          label: "内存",
          points: [
            { t: 1, v: 2 },
            { t: "2", v: 3 },
          ],
        },
        { metric: "mem_cache_mb", label: "缓存", color: "#123456", points: [] },
        { metric: "api.latency_ms", points: "none" },
        null,
        { label: "无名" },
      ],
    });
    expect(series).toEqual([
      { label: "内存", points: [{ t: 1, v: 2 }], color: "var(--s2)", counter: undefined },
      { label: "缓存", points: [], color: "#123456", counter: undefined },
      { label: "api.latency_ms", points: [], color: undefined, counter: undefined },
      { label: "无名", points: [], color: undefined, counter: undefined },
    ]);
  });

  it.each([[undefined], [{}], [{ series: "x" }], [{ series: {} }]])("is empty for data %j", (data) => {
    expect(cardSeries(data)).toEqual([]);
  });
});

describe("chart settings", () => {
  it.each<[unknown, string]>([
    ["line", "line"],
    ["bar", "bar"],
    ["area", "area"],
    [undefined, "area"],
    ["pie", "area"],
  ])("kind %j is %s", (kind, shown) => {
    expect(chartKind(kind)).toBe(shown);
  });

  it.each<[string, boolean, number | undefined, unknown, number]>([
    ["compact wins", true, 300, { height: 250 }, 120],
    ["the view's height", false, 300, { height: 250 }, 300],
    ["the configured height", false, undefined, { height: 250 }, 250],
    ["a height as text does not count", false, undefined, { height: "250" }, 190],
    ["default", false, undefined, {}, 190],
  ])("height: %s", (_, compact, view, config, height) => {
    expect(chartCardHeight(compact, view, config)).toBe(height);
  });

  it.each<[unknown, string | undefined]>([
    [{ usageCurve: "interval", usageBucketMinutes: 60 }, "分时 · 1 小时"],
    [{ usageCurve: "interval" }, "分时曲线"],
    [{ usageCurve: "cumulative" }, "累计曲线"],
    [{}, undefined],
  ])("usage label of %j", (data, label) => {
    expect(usageLabel(data)).toBe(label);
  });

  it.each<[string, unknown, unknown, object | undefined]>([
    [
      "latest and peak",
      { featured: true, unit: "ms" },
      { range: "6h", series: [{ latest: 42, peak: 180 }] },
      { current: "42 ms", peak: "近 6 小时 采样峰值 180 ms" },
    ],
    ["latest only", { featured: true }, { series: [{ latest: 3.5 }] }, { current: "3.5", peak: undefined }],
    ["not featured", {}, { series: [{ latest: 42 }] }, undefined],
    ["latest as text", { featured: true }, { series: [{ latest: "42" }] }, undefined],
    ["no series", { featured: true }, {}, undefined],
  ])("featured line: %s", (_, config, data, line) => {
    expect(featuredLine(config, data)).toEqual(line);
  });
});
