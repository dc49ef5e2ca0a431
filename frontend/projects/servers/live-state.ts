// What the server page's live indicator reads from each POST /api/servers/{id}/live: whether
// the answer counts, and the text, tooltip and clock it shows.

export interface LiveCounts {
  total: number;
  fresh: number;
  lastRun: string;
}

/** "unsupported": a 404 or an answer that does not fit; "broken": any other failure. */
export type LiveFailure = "unsupported" | "broken" | null;

const isObject = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null && !Array.isArray(value);
const count = (value: unknown) => (typeof value === "number" && Number.isFinite(value) ? value : 0);

/** The live counts of an answer that has `live` and is about this server, else null. */
export function liveCounts(answer: unknown, serverId: string): LiveCounts | null {
  if (!isObject(answer) || !isObject(answer.live)) return null;
  if (!isObject(answer.server) || answer.server.id !== serverId) return null;
  const { total, fresh, lastRun } = answer.live;
  return { total: count(total), fresh: count(fresh), lastRun: typeof lastRun === "string" ? lastRun : "" };
}

export function liveText(failure: LiveFailure, live: LiveCounts | null): string {
  if (failure === "unsupported") return "定时采集";
  if (failure === "broken") return "连接中断";
  if (!live) return "采集中";
  if (live.total === 0) return "无主动采集";
  return live.fresh === live.total ? "LIVE" : "采样延迟";
}

export const isLiveNow = (failure: LiveFailure, live: LiveCounts | null) => liveText(failure, live) === "LIVE";

export function liveTitle(failure: LiveFailure, live: LiveCounts | null): string {
  if (failure || !live) return liveText(failure, live);
  return `每 5 秒刷新当前读数，历史曲线按采集器周期记录。近期已更新 ${live.fresh}/${live.total} 个采集器`;
}

/** The 24-hour local time of the last live run; empty while nothing is fresh or the time is unreadable. */
export function liveClock(live: LiveCounts): string {
  if (live.fresh === 0) return "";
  const at = new Date(live.lastRun);
  if (Number.isNaN(at.getTime())) return "";
  const pad = (n: number) => String(n).padStart(2, "0");
  return `${pad(at.getHours())}:${pad(at.getMinutes())}:${pad(at.getSeconds())}`;
}
