import type { SeriesSpec } from "./series-generator";

export interface MetricRow extends SeriesSpec {
  /** Index of the sample project, 1 to 4. */
  project: number;
  /** "{srv}" stands for the short code of the project's sample server. */
  metric: string;
}

/** The sample series in generation order; the order fixes which draws each curve takes. */
export const METRIC_TABLE: readonly MetricRow[] = [
  { project: 1, metric: "cdn.visits_5m", base: 1850, amplitude: 0, noise: 130, hours: 720, floor: 20, profile: 1 },
  { project: 1, metric: "cdn.traffic_mb_5m", base: 640, amplitude: 420, noise: 160, hours: 48, floor: 40 },
  { project: 1, metric: "web.latency_ms", base: 182, amplitude: 40, noise: 60, hours: 24, floor: 60 },
  { project: 1, metric: "api.latency_ms", base: 96, amplitude: 22, noise: 40, hours: 24, floor: 30 },
  { project: 1, metric: "api.up", base: 1, amplitude: 0, noise: 0, hours: 24 },
  { project: 1, metric: "srv.{srv}.cpu_pct", base: 38, amplitude: 18, noise: 14, hours: 24, floor: 3 },
  { project: 1, metric: "srv.{srv}.mem_pct", base: 71, amplitude: 4, noise: 3, hours: 24 },
  { project: 1, metric: "srv.{srv}.disk_pct", base: 63.4, amplitude: 0, noise: 0.2, hours: 24, trend: 0.004 },
  { project: 1, metric: "srv.{srv}.net_tx_kbps", base: 5200, amplitude: 3400, noise: 1500, hours: 24, floor: 200 },
  { project: 2, metric: "cf.requests_5m", base: 2700, amplitude: 0, noise: 200, hours: 720, floor: 100, profile: -1 },
  { project: 2, metric: "cf.cache_hit_pct", base: 91, amplitude: 3, noise: 3, hours: 24 },
  { project: 2, metric: "web.latency_ms", base: 64, amplitude: 12, noise: 26, hours: 24, floor: 20 },
  { project: 2, metric: "web.up", base: 1, amplitude: 0, noise: 0, hours: 24 },
  { project: 3, metric: "gw.qps", base: 146, amplitude: 80, noise: 50, hours: 24, floor: 4 },
  { project: 3, metric: "gw.error_pct", base: 0.4, amplitude: 0.2, noise: 0.5, hours: 24, floor: 0 },
  { project: 3, metric: "srv.{srv}.cpu_pct", base: 52, amplitude: 22, noise: 18, hours: 24, floor: 4 },
  { project: 3, metric: "srv.{srv}.mem_pct", base: 83, amplitude: 5, noise: 4, hours: 24 },
  { project: 3, metric: "srv.{srv}.disk_pct", base: 87.1, amplitude: 0, noise: 0.3, hours: 24, trend: 0.006 },
  { project: 3, metric: "srv.{srv}.disk_free_gb", base: 25.6, amplitude: 0, noise: 0.3, hours: 24, trend: -0.012 },
  { project: 4, metric: "eo.visits_5m", base: 970, amplitude: 0, noise: 85, hours: 720, floor: 2, profile: 0 },
  { project: 4, metric: "eo.traffic_mb_5m", base: 84, amplitude: 60, noise: 30, hours: 48, floor: 2 },
  { project: 4, metric: "web.up", base: 1, amplitude: 0, noise: 0, hours: 24 },
];
