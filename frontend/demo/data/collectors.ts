import type { Collector, DiskInfo } from "../../core/types/collector";
import { iso } from "../clock";
import { HK1, P1, P2, P3, P4, SH1 } from "./ids";

/** Newest value of a project's metric, or null. */
export type LastValue = (project: string, metric: string) => number | null;

/** Seconds since each project's collectors last ran. */
const LAST_RUN_AGO: Readonly<Record<string, number>> = { [P1]: 64, [P2]: 120, [P3]: 40, [P4]: 210 };

/** Memory of the sample hosts in MB per percent: used MB = mem_pct × 79.4. */
export const HOST_MEM_MB_PER_PCT = 79.4;

export const HK1_DISKS: DiskInfo[] = [
  { device: "/dev/vda1", mount: "/", totalGb: 80, usedGb: 51.2, pct: 64, roles: ["runtime"] },
  {
    device: "/dev/vdb",
    mount: "/data",
    totalGb: 200,
    usedGb: 61.4,
    pct: 30.7,
    roles: ["volume"],
    volumes: ["skill-data", "redis-data"],
    directories: ["/srv/skillhub"],
  },
];

export const PAGE_ROWS = [
  { label: "首页", detail: "/", value: 18240 },
  { label: "技能详情", detail: "/skills/:id", value: 12960 },
  { label: "搜索结果", detail: "/search", value: 8410 },
  { label: "热门排行", detail: "/trending", value: 5730 },
  { label: "开发者中心", detail: "/developer", value: 2890 },
  { label: "价格", detail: "/pricing", value: 1460 },
];

type Draft = Pick<Collector, "id" | "projectId" | "name" | "type" | "metricPrefix" | "resourceId"> &
  Partial<Pick<Collector, "lastStatus" | "lastMessage" | "config" | "lastValues" | "lastData">>;

function values(last: LastValue, project: string, prefix: string, keys: readonly string[]): Record<string, number> {
  const out: Record<string, number> = {};
  for (const key of keys) {
    const v = last(project, prefix + key);
    if (v !== null) out[key] = v;
  }
  return out;
}

function hostValues(last: LastValue, project: string, prefix: string, disks: { totalGb: number }): Record<string, number> {
  const out = values(last, project, prefix, ["cpu_pct", "mem_pct", "disk_pct", "disk_free_gb", "net_tx_kbps"]);
  if (out.mem_pct !== undefined) {
    out.mem_used_mb = Math.round(out.mem_pct * HOST_MEM_MB_PER_PCT);
    out.mem_total_mb = Math.round(100 * HOST_MEM_MB_PER_PCT);
  }
  if (out.disk_pct !== undefined) {
    out.disk_total_gb = disks.totalGb;
    out.disk_used_gb = Math.round(disks.totalGb * out.disk_pct) / 100;
  }
  if (out.net_tx_kbps !== undefined) out.net_rx_kbps = Math.round(out.net_tx_kbps * 0.38);
  return out;
}

/** The 13 sample collectors; their readings are the newest points of the sample series. */
export function sampleCollectors(now: number, last: LastValue): Collector[] {
  const drafts: Draft[] = [
    {
      id: "col_sk_pages",
      projectId: P1,
      name: "CDN 访问统计",
      type: "command",
      metricPrefix: "cdn.",
      resourceId: "res_sk_cdn",
      lastMessage: "6 个页面 · 24 小时",
      config: { command: "python3 /opt/tervala/scripts/cdn_stats.py --domain static.skillhub.example.cn" },
      lastValues: values(last, P1, "cdn.", ["visits_5m", "traffic_mb_5m"]),
      lastData: PAGE_ROWS.map((row) => ({ ...row })),
    },
    {
      id: "col_sk_web",
      projectId: P1,
      name: "官网可用性",
      type: "http",
      metricPrefix: "web.",
      resourceId: "res_sk_web",
      lastMessage: "HTTP 200",
      config: { url: "https://skillhub.example.cn" },
      lastValues: { ...values(last, P1, "web.", ["latency_ms"]), up: 1 },
    },
    {
      id: "col_sk_api",
      projectId: P1,
      name: "API 健康检查",
      type: "http",
      metricPrefix: "api.",
      resourceId: "res_sk_api",
      lastMessage: "HTTP 200 · /healthz",
      config: { url: "https://api.skillhub.example.cn/healthz" },
      lastValues: values(last, P1, "api.", ["latency_ms", "up"]),
    },
    {
      id: "col_sk_host",
      projectId: P1,
      name: "hk-web-1 主机健康",
      type: "server",
      metricPrefix: "srv.hk1.",
      resourceId: "res_sk_host",
      lastMessage: "CPU、内存、磁盘正常",
      config: { serverId: HK1 },
      lastValues: hostValues(last, P1, "srv.hk1.", { totalGb: 280 }),
      lastData: { disks: HK1_DISKS.map((d) => ({ ...d })) },
    },
    {
      id: "col_sk_worker",
      projectId: P1,
      name: "skill-worker 容器",
      type: "docker",
      metricPrefix: "docker.skill_worker.",
      resourceId: "res_sk_worker",
      lastMessage: "running · 已运行 9 天",
      config: { serverId: HK1, container: "skill-worker" },
      lastValues: { cpu_pct: 23.6, mem_pct: 41.2, mem_mb: 1320, uptime_h: 221, pids: 37, restarts: 0 },
      lastData: { matchedContainer: "skill-worker" },
    },
    {
      id: "col_sk_redis",
      projectId: P1,
      name: "redis 容器",
      type: "docker",
      metricPrefix: "docker.redis.",
      resourceId: "res_sk_redis",
      lastMessage: "running · 已运行 9 天",
      config: { serverId: HK1, container: "redis" },
      lastValues: { cpu_pct: 3.1, mem_pct: 12.8, mem_mb: 410, uptime_h: 221, pids: 6, restarts: 0 },
      lastData: { matchedContainer: "redis" },
    },
    {
      id: "col_docs_cf",
      projectId: P2,
      name: "Cloudflare 请求统计",
      type: "command",
      metricPrefix: "cf.",
      resourceId: "res_docs_cdn",
      lastMessage: "已读取 zone 分析数据",
      config: { command: "cf-analytics --zone docs.skillhub.example.cn --since 5m" },
      lastValues: values(last, P2, "cf.", ["requests_5m", "cache_hit_pct"]),
    },
    {
      id: "col_docs_web",
      projectId: P2,
      name: "文档站可用性",
      type: "http",
      metricPrefix: "web.",
      resourceId: "res_docs_cdn",
      lastMessage: "HTTP 200",
      config: { url: "https://docs.skillhub.example.cn" },
      lastValues: values(last, P2, "web.", ["latency_ms", "up"]),
    },
    {
      id: "col_gw_host",
      projectId: P3,
      name: "sh-gw-1 主机健康",
      type: "server",
      metricPrefix: "srv.sh1.",
      resourceId: "res_gw_host",
      lastStatus: "warn",
      lastMessage: "磁盘使用率超过 85%",
      config: { serverId: SH1 },
      lastValues: hostValues(last, P3, "srv.sh1.", { totalGb: 200 }),
      lastData: {
        disks: [{ device: "/dev/vda1", mount: "/", totalGb: 200, usedGb: 175.3, pct: 87.7, roles: ["runtime", "volume"], volumes: ["ratelimit-data"] }],
      },
    },
    {
      id: "col_gw_qps",
      projectId: P3,
      name: "网关 QPS",
      type: "ssh_command",
      metricPrefix: "gw.",
      resourceId: "res_gw_api",
      lastMessage: "已读取网关统计",
      config: { serverId: HK1, command: "curl -s http://127.0.0.1:9145/stats | jq '{qps, error_pct}'" },
      lastValues: values(last, P3, "gw.", ["qps", "error_pct"]),
    },
    {
      id: "col_gw_docker",
      projectId: P3,
      name: "gateway 容器",
      type: "docker",
      metricPrefix: "docker.gateway.",
      resourceId: "res_gw_api",
      lastMessage: "running · 已运行 3 天",
      config: { serverId: HK1, container: "gateway" },
      lastValues: { cpu_pct: 31.4, mem_pct: 22.5, mem_mb: 720, uptime_h: 76, pids: 18, restarts: 1 },
      lastData: { matchedContainer: "gateway" },
    },
    {
      id: "col_brand_eo",
      projectId: P4,
      name: "EdgeOne 访问统计",
      type: "command",
      metricPrefix: "eo.",
      resourceId: "res_brand_cdn",
      lastMessage: "已读取站点统计",
      config: { command: "python3 /opt/tervala/scripts/edgeone_stats.py --zone brand.example.cn" },
      lastValues: values(last, P4, "eo.", ["visits_5m", "traffic_mb_5m"]),
    },
    {
      id: "col_brand_web",
      projectId: P4,
      name: "官网可用性",
      type: "http",
      metricPrefix: "web.",
      resourceId: "res_brand_web",
      lastMessage: "HTTP 200",
      config: { url: "https://www.brand.example.cn" },
      lastValues: values(last, P4, "web.", ["up"]),
    },
  ];
  return drafts.map((d) => {
    const lastStatus = d.lastStatus ?? "ok";
    const lastMessage = d.lastMessage ?? "";
    return {
      ...d,
      status: lastStatus,
      message: lastMessage,
      lastStatus,
      lastMessage,
      lastRun: iso(now - LAST_RUN_AGO[d.projectId]),
      interval: 300,
      enabled: true,
      config: d.config ?? {},
      lastDurationMs: 380,
      lastValues: d.lastValues ?? {},
      failCount: 0,
    };
  });
}
