import { describe, expect, it } from "vitest";
import type { DailyUsage, Point } from "../../core/types/metric";
import type { ResourceUsage } from "../../core/types/usage";
import { dayStart } from "../clock";
import { NOW, testBackend } from "../test-backend";

describe("metrics", () => {
  it.each([
    ["1h", "", 12],
    ["24h", "", 144],
    ["24h", "&points=50", 48],
    ["7d", "&points=86400", 2016],
    ["30d", "", 144],
  ])("a %s window%s has %s points", async (range, extra, count) => {
    const points = (await testBackend().get(`/api/metrics?project=prj_skills&metric=cdn.visits_5m&range=${range}${extra}`)) as Point[];
    expect(points).toHaveLength(count);
    expect(points[points.length - 1].t).toBeLessThanOrEqual(NOW);
  });

  it("lists a project's metric names without a metric", async () => {
    expect(await testBackend().get("/api/metrics?project=prj_docs")).toEqual(["cf.requests_5m", "cf.cache_hit_pct", "web.latency_ms", "web.up"]);
    expect(await testBackend().get("/api/metrics?project=prj_nope")).toEqual([]);
  });

  it("sums today's usage in UTC+8 for the daily display", async () => {
    const backend = testBackend();
    const daily = (await backend.get("/api/metrics?project=prj_skills&metric=cdn.traffic_mb_5m&display=daily")) as DailyUsage;
    const today = dayStart(NOW);
    const raw = backend.state.metrics.points("prj_skills", "cdn.traffic_mb_5m").filter((p) => p.t >= today);
    expect(daily).toMatchObject({ mode: "interval", usageBucketMinutes: 5, from: today, to: NOW });
    expect(daily.total).toBeCloseTo(
      raw.reduce((s, p) => s + p.v, 0),
      6,
    );
    expect(daily.points).toEqual(raw);
  });

  it("runs a cumulative daily total that restarts at midnight", async () => {
    const backend = testBackend();
    await backend.send("PATCH", "/api/settings", { usageCurve: "cumulative" });
    const daily = (await backend.get("/api/metrics?project=prj_skills&metric=cdn.traffic_mb_5m&display=daily&range=24h")) as DailyUsage;
    expect(daily.from).toBe(NOW - 86400);
    const atMidnight = daily.points.findIndex((p) => p.t >= dayStart(NOW));
    expect(daily.points[atMidnight].v).toBeLessThan(daily.points[atMidnight - 1].v);
    expect(daily.points[daily.points.length - 1].v).toBeCloseTo(daily.total, 6);
  });
});

describe("CDN usage", () => {
  const usage = async (resource: string, range = "") =>
    (await testBackend().get(`/api/projects/p/resources/${resource}/cdn-usage${range ? `?range=${range}` : ""}`)) as ResourceUsage;
  const today = dayStart(NOW);

  it.each([
    ["res_sk_cdn", "", "today", 300, today + 86400, Math.floor((NOW - today) / 300)],
    ["res_sk_cdn", "yesterday", "yesterday", 300, today, 288],
    ["res_sk_cdn", "24h", "24h", 300, Math.floor(NOW / 300) * 300, 288],
    ["res_sk_cdn", "7d", "7d", 3600, today + 86400, Math.floor((NOW - (today + 86400 - 7 * 86400)) / 3600)],
    ["res_sk_cdn", "30d", "30d", 3600, today + 86400, Math.floor((NOW - (today + 86400 - 30 * 86400)) / 3600)],
    ["res_brand_cdn", "30d", "today", 300, today + 86400, Math.floor((NOW - today) / 300)],
  ])("%s %s answers %s in steps of %s", async (resource, range, served, step, end, count) => {
    const answer = await usage(resource, range);
    expect(answer).toMatchObject({ range: served, step, end, start: end - (served === "7d" ? 7 : served === "30d" ? 30 : 1) * 86400 });
    expect(answer.series.traffic.points).toHaveLength(count);
  });

  it("offers the EdgeOne flavour for EdgeOne resources", async () => {
    const [plain, edgeone] = [await usage("res_sk_cdn", "7d"), await usage("res_brand_cdn", "7d")];
    expect(plain.metrics.map((m) => m.metric)).toEqual(["traffic", "bandwidth", "request", "flux_hitrate"]);
    expect(edgeone.metrics.map((m) => m.metric)).toEqual(["traffic", "bandwidth", "request", "inbound"]);
    expect([plain.area, edgeone.area]).toEqual(["china", ""]);
    expect(plain.ranges).toEqual(["today", "yesterday", "24h", "7d", "30d"]);
    expect(edgeone.ranges).toEqual(["today", "yesterday", "24h", "7d"]);
  });

  it("sums traffic, takes the peak bandwidth and the traffic-weighted hit rate", async () => {
    const { series, step } = await usage("res_sk_cdn", "yesterday");
    const traffic = series.traffic.points;
    expect(series.traffic.value).toBe(traffic.reduce((s, p) => s + p.v, 0));
    // Cell 0: u = 0.3, so 0.3 × 12,000,000 bytes per 5 minutes.
    expect(traffic[0].v).toBe(3_600_000);
    expect(series.bandwidth.value).toBe(Math.max(...traffic.map((p) => (p.v * 8) / step!)));
    const hits = series.flux_hitrate.points;
    const weighted = hits.reduce((s, p, i) => s + p.v * traffic[i].v, 0) / series.traffic.value!;
    expect(series.flux_hitrate.value).toBeCloseTo(weighted, 9);
    expect(hits.filter((_p, i) => traffic[i].v === 0).every((p) => p.v === 0)).toBe(true);
  });
});

describe("resource usage", () => {
  it("shows a resource's chosen metrics once it has them", async () => {
    const backend = testBackend();
    const before = (await backend.get("/api/projects/prj_skills/resources/res_sk_api/usage")) as ResourceUsage;
    expect(before).toEqual({});
    await backend.send("PATCH", "/api/resources/res_sk_api", {
      detail: { metrics: [{ metric: "api.latency_ms", label: "延迟", unit: "ms", agg: "last" }] },
    });
    const after = (await backend.get("/api/projects/prj_skills/resources/res_sk_api/usage?range=6h")) as ResourceUsage;
    expect(after).toMatchObject({ title: "资源趋势", range: "6h", ranges: ["1h", "6h", "24h", "7d", "30d"], start: NOW - 6 * 3600, end: NOW });
    expect(after.series["api.latency_ms"].points).toHaveLength(72);
    expect(after.series["api.latency_ms"].value).toBe(after.series["api.latency_ms"].points.at(-1)!.v);
  });

  it("falls back to CDN usage for CDNs and front ends, and to nothing otherwise", async () => {
    const backend = testBackend();
    expect(await backend.get("/api/projects/prj_brand/resources/res_brand_web/usage")).toMatchObject({ range: "today", area: "" });
    expect(await backend.get("/api/projects/prj_docs/resources/res_docs_db/usage")).toEqual({});
  });
});
