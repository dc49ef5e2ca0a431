import { isRecord } from "../../core/types/loose";

// How live the wall is: over the servers' live reads, at the view's "now".

/** A read beyond two refresh periods counts as broken. */
export const STALE_MS = 30_000;
export const REFRESH_MS = 15_000;

export type LiveLabel = "部分中断" | "连接中断" | "LIVE" | "采集中" | "定时采集" | "等待采样" | "无主动采集";

/** What the label needs of one read (a query's state). */
export interface LiveRead {
  failed: boolean;
  paused: boolean;
  /** When its data was last updated (ms); 0 without data. */
  updatedAt: number;
  data: unknown;
}

export interface LiveSummary {
  label: LiveLabel;
  fresh: number;
  total: number;
  /** The newest run (ms) among answers with collectors, or null. */
  newest: number | null;
}

const count = (value: unknown) => (typeof value === "number" && Number.isFinite(value) && value > 0 ? value : 0);

export function liveSummary(reads: readonly LiveRead[], now: number): LiveSummary {
  let broken = false;
  let pending = false;
  let scheduled = false;
  let fresh = 0;
  let total = 0;
  let newest: number | null = null;
  for (const read of reads) {
    const hasData = read.data !== undefined;
    if (read.failed || read.paused || (hasData && now - read.updatedAt > STALE_MS)) {
      broken = true;
      continue;
    }
    if (!hasData) {
      pending = true;
      continue;
    }
    const live = isRecord(read.data) && isRecord(read.data.live) ? read.data.live : null;
    if (!live) {
      scheduled = true;
      continue;
    }
    fresh += count(live.fresh);
    const own = count(live.total);
    total += own;
    const run = typeof live.lastRun === "string" ? Date.parse(live.lastRun) : NaN;
    if (own > 0 && !Number.isNaN(run)) newest = newest === null ? run : Math.max(newest, run);
  }
  let label: LiveLabel;
  if (broken) label = fresh > 0 ? "部分中断" : "连接中断";
  else if (fresh > 0 || (newest !== null && Math.abs(now - newest) <= STALE_MS)) label = "LIVE";
  else if (pending) label = "采集中";
  else if (scheduled) label = "定时采集";
  else if (total > 0) label = "等待采样";
  else label = "无主动采集";
  return { label, fresh, total, newest };
}

/** The tools row's badge: the base reads first, then the servers' live reads. */
export function badgeSummary(base: { failed: boolean; loading: boolean }, reads: readonly LiveRead[], now: number): LiveSummary {
  const summary = liveSummary(reads, now);
  if (base.failed) return { ...summary, label: "连接中断" };
  if (base.loading) return { ...summary, label: "采集中" };
  return summary;
}

export function badgeTitle(summary: LiveSummary): string {
  return `每 ${REFRESH_MS / 1000} 秒刷新，服务器与容器已更新 ${summary.fresh}/${summary.total} 个采集器。流量趋势读取已记录的数据。`;
}
