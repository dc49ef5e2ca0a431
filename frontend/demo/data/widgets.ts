import type { Topology } from "../../core/types/resource";
import type { Widget, WidgetConfig, WidgetSize, WidgetType } from "../../core/types/widget";
import { iso } from "../clock";
import { P1, P2, P3, P4 } from "./ids";

/** The architecture of the first project: an entrance group carrying its traffic, and its services. */
export const SKILLS_TOPOLOGY: Topology = {
  groups: [
    { name: "用户入口", resource_ids: ["res_sk_cdn", "res_sk_web"], traffic_metric: "cdn.traffic_mb_5m", requests_metric: "cdn.visits_5m" },
    { name: "hk-web-1 服务", resource_ids: ["res_sk_api", "res_sk_worker", "res_sk_redis", "res_sk_host"] },
  ],
  links: [
    { from: "res_sk_cdn", to: "res_sk_web", label: "回源" },
    { from: "res_sk_web", to: "res_sk_api", label: "API 调用" },
    { from: "res_sk_api", to: "res_sk_redis", label: "缓存" },
    { from: "res_sk_worker", to: "res_sk_redis", label: "任务队列" },
    { from: "res_sk_api", to: "res_sk_host" },
    { from: "res_sk_worker", to: "res_sk_host" },
  ],
  traffic_unit: "MB",
  daily_totals: false,
};

const CUSTOM_CODE = `function Widget({ ctx }) {
  const visits = ctx.series("cdn.visits_5m");
  const latency = ctx.series("api.latency_ms");
  const peak = visits.reduce((m, p) => Math.max(m, p.v), 0);
  return (
    <div style={{ display: "grid", gap: 8 }}>
      <div style={{ fontSize: 13, color: "var(--text-2)" }}>近 24 小时峰值 {ctx.fmt(peak)} 次 / 5 分钟</div>
      <ctx.TimeChart
        height={ctx.height || 150}
        series={[
          { label: "访问", points: visits, kind: "area" },
          { label: "API 延迟", points: latency, kind: "line" },
        ]}
      />
    </div>
  );
}`;

type Entry = [id: string, type: WidgetType, title: string, size: WidgetSize, pinned: boolean, config: WidgetConfig];

const BOARDS: [project: string, entries: Entry[]][] = [
  [
    P1,
    [
      ["wdg_sk_arch", "resources", "项目架构", "xl", false, { topology: SKILLS_TOPOLOGY }],
      ["wdg_sk_visits", "stat", "24h 访问量", "sm", true, { metric: "cdn.visits_5m", agg: "sum", unit: "次" }],
      ["wdg_sk_traffic", "stat", "24h 出站流量", "sm", true, { metric: "cdn.traffic_mb_5m", agg: "sum", unit: "MB", decimals: 1 }],
      ["wdg_sk_builds", "progress", "今日技能构建", "md", true, {}],
      ["wdg_sk_latency", "stat", "API 延迟", "sm", false, { metric: "api.latency_ms", agg: "last", unit: "ms", warnAbove: 150, critAbove: 300, invert: true }],
      [
        "wdg_sk_latency_chart",
        "chart",
        "访问延迟",
        "lg",
        false,
        {
          kind: "line",
          unit: "ms",
          series: [
            { metric: "web.latency_ms", label: "官网" },
            { metric: "api.latency_ms", label: "API" },
          ],
        },
      ],
      [
        "wdg_sk_host_chart",
        "chart",
        "hk-web-1 CPU 与内存",
        "lg",
        false,
        {
          kind: "area",
          unit: "%",
          series: [
            { metric: "srv.hk1.cpu_pct", label: "CPU" },
            { metric: "srv.hk1.mem_pct", label: "内存" },
          ],
        },
      ],
      ["wdg_sk_status", "status", "采集器状态", "md", false, {}],
      ["wdg_sk_cpu", "gauge", "hk-web-1 CPU", "sm", false, { metric: "srv.hk1.cpu_pct", unit: "%", warn: 80, crit: 90, label: "CPU 使用率" }],
      ["wdg_sk_disk", "gauge", "hk-web-1 磁盘", "sm", false, { metric: "srv.hk1.disk_pct", unit: "%", warn: 80, crit: 90, label: "磁盘使用率" }],
      ["wdg_sk_tasks", "tasks", "最近构建", "md", false, {}],
      ["wdg_sk_custom", "custom", "访问与延迟", "lg", false, { code: CUSTOM_CODE, metrics: ["cdn.visits_5m", "api.latency_ms"], height: 190 }],
      ["wdg_sk_pages", "ranking", "热门页面", "md", false, { collector_id: "col_sk_pages", unit: "次", labelTitle: "页面", valueTitle: "访问次数", limit: 5 }],
    ],
  ],
  [
    P2,
    [
      ["wdg_docs_requests", "stat", "24h 请求数", "sm", true, { metric: "cf.requests_5m", agg: "sum", unit: "次" }],
      ["wdg_docs_hit", "stat", "缓存命中率", "sm", true, { metric: "cf.cache_hit_pct", agg: "last", unit: "%", warnBelow: 85, critBelow: 75 }],
      ["wdg_docs_latency", "stat", "文档站延迟", "sm", true, { metric: "web.latency_ms", agg: "last", unit: "ms", invert: true }],
      [
        "wdg_docs_requests_chart",
        "chart",
        "近 6 小时请求",
        "lg",
        false,
        { kind: "bar", unit: "次", range: "6h", series: [{ metric: "cf.requests_5m", label: "请求" }] },
      ],
      ["wdg_docs_status", "status", "站点检测", "md", false, {}],
    ],
  ],
  [
    P3,
    [
      ["wdg_gw_qps", "stat", "网关 QPS", "sm", true, { metric: "gw.qps", agg: "last", unit: "次/秒" }],
      [
        "wdg_gw_errors",
        "stat",
        "错误率",
        "sm",
        true,
        { metric: "gw.error_pct", agg: "last", unit: "%", decimals: 2, warnAbove: 1, critAbove: 5, invert: true },
      ],
      ["wdg_gw_disk", "gauge", "sh-gw-1 磁盘", "sm", true, { metric: "srv.sh1.disk_pct", unit: "%", warn: 80, crit: 90, label: "磁盘使用率" }],
      [
        "wdg_gw_qps_chart",
        "chart",
        "QPS 与错误率",
        "lg",
        false,
        {
          kind: "line",
          series: [
            { metric: "gw.qps", label: "QPS" },
            { metric: "gw.error_pct", label: "错误率 %" },
          ],
        },
      ],
      [
        "wdg_gw_host_chart",
        "chart",
        "sh-gw-1 资源",
        "lg",
        false,
        {
          kind: "area",
          unit: "%",
          series: [
            { metric: "srv.sh1.cpu_pct", label: "CPU" },
            { metric: "srv.sh1.mem_pct", label: "内存" },
          ],
        },
      ],
    ],
  ],
  [
    P4,
    [
      ["wdg_brand_visits", "stat", "24h 访问量", "sm", true, { metric: "eo.visits_5m", agg: "sum", unit: "次" }],
      ["wdg_brand_traffic", "stat", "24h 流量", "sm", true, { metric: "eo.traffic_mb_5m", agg: "sum", unit: "MB", decimals: 1 }],
      ["wdg_brand_visits_chart", "chart", "访问趋势", "lg", false, { kind: "area", unit: "次", series: [{ metric: "eo.visits_5m", label: "访问" }] }],
    ],
  ],
];

/** Every project's board as stored: the data are computed when a board is answered. */
export function sampleBoards(now: number): Map<string, Widget[]> {
  const boards = new Map<string, Widget[]>();
  for (const [project, entries] of BOARDS) {
    boards.set(
      project,
      entries.map(([id, type, title, size, pinned, config], order) => ({
        id,
        projectId: project,
        type,
        title,
        size,
        pinned,
        order,
        config: structuredClone(config),
        data: {},
        updatedAt: iso(now - 3600),
      })),
    );
  }
  return boards;
}
