import type { DailyUsage, Point } from "../../core/types/metric";
import type { Resource } from "../../core/types/resource";
import type { ResourceUsage, UsageMetric, UsageSeries } from "../../core/types/usage";
import { checkRange, dayStart, DAY, iso, rangeHours } from "../clock";
import { lastOf, round1, usageFold, windowOf } from "../series-math";
import type { DemoState } from "../state";

type Query = Record<string, string>;

/** GET /api/metrics: daily usage, the project's metric names, or one metric's window. */
export function metricsAnswer(state: DemoState, query: Query, now: number): DailyUsage | string[] | Point[] {
  const project = query.project ?? "";
  if (query.display === "daily") return dailyUsage(state, query, now);
  if (!query.metric) return state.metrics.names(project);
  const hours = query.range === "1h" ? 1 : query.range === "7d" ? 168 : 24;
  const limit = Number(query.points);
  return windowOf(state.metrics.points(project, query.metric), now, hours, Number.isFinite(limit) && limit >= 1 ? Math.floor(limit) : 160);
}

/** Today's running usage (or the range's) with daily resets, folded by the settings' curve. */
export function dailyUsage(state: DemoState, query: Query, now: number): DailyUsage {
  const hasRange = query.range !== undefined && query.range !== "";
  const hours = rangeHours(query.range);
  const from = hasRange ? now - hours * 3600 : dayStart(now);
  const { usageCurve, usageBucketMinutes } = state.settings;
  const interval = usageCurve === "interval";
  const recent = state.metrics.points(query.project ?? "", query.metric ?? "").filter((p) => p.t > now - (hours + 24) * 3600 && p.t <= now);
  const fold = usageFold(interval ? recent.filter((p) => p.t >= from) : recent, {
    mode: usageCurve,
    bucketMinutes: usageBucketMinutes,
    resetDaily: true,
  });
  const today = dayStart(now);
  return {
    mode: fold.mode,
    usageBucketMinutes,
    total: round1(recent.filter((p) => p.t >= today).reduce((sum, p) => sum + p.v, 0)),
    points: interval ? fold.points : fold.points.filter((p) => p.t >= from),
    from,
    to: now,
  };
}

const CDN_METRICS: UsageMetric[] = [
  { metric: "traffic", label: "出站流量", unit: "B" },
  { metric: "bandwidth", label: "峰值带宽", unit: "bps" },
  { metric: "request", label: "请求数", unit: "次" },
];

/**
 * Vendor-side CDN usage drawn from a fixed shape u(m) per cell, so every period has plausible curves.
 * The EdgeOne flavour adds inbound traffic and offers no 30-day period; others add the hit rate.
 */
export function cdnUsage(edgeone: boolean, rangeIn: unknown, now: number): ResourceUsage {
  const ranges = ["today", "yesterday", "24h", "7d", ...(edgeone ? [] : ["30d"])];
  const range = typeof rangeIn === "string" && ranges.includes(rangeIn) ? rangeIn : "today";
  const days = range === "30d" ? 30 : range === "7d" ? 7 : 1;
  const step = days > 1 ? 3600 : 300;
  const today = dayStart(now);
  const end = range === "24h" ? Math.floor(now / step) * step : range === "yesterday" ? today : today + DAY;
  const start = end - days * DAY;
  const count = Math.max(0, Math.floor((Math.min(now, end) - start) / step));

  const traffic: Point[] = [];
  const bandwidth: Point[] = [];
  const requests: Point[] = [];
  const fourth: Point[] = [];
  let weighted = 0;
  for (let m = 0; m < count; m++) {
    const t = start + m * step;
    const u = Math.max(0, Math.sin(0.13 * m) + 0.3 * Math.sin(0.5 * m) + 0.3);
    const bytes = Math.round((u * 12_000_000 * step) / 300);
    traffic.push({ t, v: bytes });
    bandwidth.push({ t, v: (bytes * 8) / step });
    requests.push({ t, v: Math.round(u * 140) });
    if (edgeone) fourth.push({ t, v: bytes / 10 });
    else {
      const hit = u > 0 ? 85 + 9 * Math.sin(0.23 * m) : 0;
      fourth.push({ t, v: hit });
      weighted += hit * bytes;
    }
  }
  const sum = (points: Point[]) => points.reduce((s, p) => s + p.v, 0);
  const trafficSum = sum(traffic);
  const series: Record<string, UsageSeries> = {
    traffic: { points: traffic, value: trafficSum },
    bandwidth: { points: bandwidth, value: bandwidth.length ? Math.max(...bandwidth.map((p) => p.v)) : null },
    request: { points: requests, value: sum(requests) },
  };
  const metrics = [...CDN_METRICS];
  if (edgeone) {
    metrics.push({ metric: "inbound", label: "入站流量", unit: "B" });
    series.inbound = { points: fourth, value: sum(fourth) };
  } else {
    metrics.push({ metric: "flux_hitrate", label: "流量命中率", unit: "%" });
    series.flux_hitrate = { points: fourth, value: trafficSum > 0 ? weighted / trafficSum : null };
  }
  return { start, end, step, metrics, range, ranges, area: edgeone ? "" : "china", fetchedAt: iso(now), series };
}

const DETAIL_RANGES = ["1h", "6h", "24h", "7d", "30d"];

/** A resource's usage: its chosen metrics when it has some, else CDN usage for CDNs and front ends. */
export function resourceUsage(
  state: DemoState,
  project: string,
  resource: Resource | undefined,
  rangeIn: unknown,
  now: number,
): ResourceUsage | Record<string, never> {
  if (!resource) return {};
  const metrics = resource.detail?.metrics;
  if (Array.isArray(metrics) && metrics.length) {
    const range = checkRange(rangeIn);
    const hours = rangeHours(range);
    const series: Record<string, UsageSeries> = {};
    for (const m of metrics) {
      const points = windowOf(state.metrics.points(project, m.metric), now, hours);
      series[m.metric] = { points, value: lastOf(points) };
    }
    return {
      title: resource.detail?.title || "资源趋势",
      metrics: metrics.map(({ metric, label, unit }) => ({ metric, label, unit })),
      range,
      ranges: DETAIL_RANGES,
      series,
      start: now - hours * 3600,
      end: now,
      fetchedAt: iso(now),
    };
  }
  if (resource.kind === "cdn" || resource.kind === "frontend") return cdnUsage(resource.provider === "edgeone", rangeIn, now);
  return {};
}
