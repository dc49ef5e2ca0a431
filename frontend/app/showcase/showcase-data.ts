import type { ChartPoint, ChartSeries } from "../../widgets/chart";

export const SAMPLE_POINTS = 73;
const STEP_SECONDS = 1200;

/** The three sample projects whose traffic the first card draws. */
export const SAMPLE_PROJECTS = ["星河商城", "会员中心", "数据开放平台"] as const;

/** The start of the hour that `nowMs` lies in, in seconds. */
export function hourStart(nowMs: number): number {
  const d = new Date(nowMs);
  d.setMinutes(0, 0, 0);
  return Math.floor(d.getTime() / 1000);
}

/** Value of sample series r (0–2) at point a (0–72): a daily curve with two traffic peaks. */
export function sampleValue(r: number, a: number): number {
  const c = a / 72;
  const d =
    95 +
    40 * Math.sin(23 * c + r) +
    85 * Math.cos(8 * c + r) +
    650 * Math.exp(-50 * (c - 0.68 + 0.14 * r) ** 2) +
    810 * Math.exp(-185 * (c - 0.94 - 0.07 * r) ** 2) +
    66 * Math.abs(Math.cos(54 * c + r)) +
    50 * Math.sin(128 * c + r);
  return Math.round(Math.max(18, d * (3 - 0.76 * r)));
}

/** Sample series r: 73 points, 20 minutes apart, the last at the start of the current hour. */
export function samplePoints(r: number, nowMs: number): ChartPoint[] {
  const h = hourStart(nowMs);
  return Array.from({ length: SAMPLE_POINTS }, (_, a) => ({ t: h - (72 - a) * STEP_SECONDS, v: sampleValue(r, a) }));
}

export function sampleSeries(nowMs: number): ChartSeries[] {
  return SAMPLE_PROJECTS.map((label, r) => ({ label, points: samplePoints(r, nowMs) }));
}

export interface SampleServer {
  name: string;
  status: "ok" | "warn";
  load: number;
  /** Which sample series its sparkline draws. */
  series: number;
}

export const SAMPLE_SERVERS: readonly SampleServer[] = [
  { name: "hk-edge-01", status: "ok", load: 32, series: 0 },
  { name: "sh-app-02", status: "warn", load: 87, series: 1 },
  { name: "bj-db-01", status: "ok", load: 19, series: 2 },
];

/** A server row's sparkline: the sample series from its 31st point on. */
export function serverSparkPoints(series: number, nowMs: number): ChartPoint[] {
  return samplePoints(series, nowMs).slice(30);
}

export interface SampleEvent {
  status: "ok" | "warn" | "down";
  title: string;
  detail: string;
  time: string;
}

export const SAMPLE_EVENTS: readonly SampleEvent[] = [
  { status: "down", title: "画像刷新失败", detail: "请求超过频率限制", time: "10:21" },
  { status: "warn", title: "Agent 定位原因", detail: "上游接口返回 429", time: "10:22" },
  { status: "ok", title: "重新执行成功", detail: "降低并发后完成 1,284 条更新", time: "10:25" },
];

export interface ShowcaseCard {
  title: string;
  instruction: string;
}

export const SHOWCASE_CARDS: readonly ShowcaseCard[] = [
  { title: "项目访问趋势", instruction: "把这三个项目的访问趋势放到首页" },
  { title: "服务器负载", instruction: "查看哪台服务器的负载在升高" },
  { title: "异常追踪", instruction: "帮我排查刚才的任务失败，给出处理建议" },
];

export const ROTATE_MS = 7000;

/** Moving by `delta` wraps around at both ends. */
export function wrapIndex(index: number, delta: number, count: number): number {
  return (((index + delta) % count) + count) % count;
}

/** The card the track shows: scroll offset ÷ track width, rounded and clamped. */
export function cardFromScroll(offset: number, width: number, count: number): number {
  if (!(width > 0)) return 0;
  return Math.min(count - 1, Math.max(0, Math.round(offset / width)));
}
