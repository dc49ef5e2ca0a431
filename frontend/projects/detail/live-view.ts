import { isRecord } from "../../core/types/loose";
// What the live indicator reads out, from its last outcome. Pure, so every case is a table row.

export type LiveScope = "project" | "server";

/** The last failure: "unsupported" after a 404 (or an answer that is not a live one), else "down". */
export type LiveFailure = "unsupported" | "down";

export interface LiveReading {
  total?: number;
  fresh?: number;
  lastRun?: string;
}

export interface LiveView {
  text: string;
  /** Only the "LIVE" case counts as live. */
  live: boolean;
  /** "5s " and the last run, shown when there is no failure and something samples live; "" while nothing is fresh. */
  time?: { label: string; dateTime?: string };
  title: string;
}

type Loose = Record<string, unknown>;
const count = (value: unknown) => (typeof value === "number" && Number.isFinite(value) ? value : undefined);

/** The `live` part of an answer, its fields kept only when they have the right kind. */
export function liveReading(answer: unknown): LiveReading | undefined {
  if (!isRecord(answer) || !isRecord(answer.live)) return undefined;
  const { total, fresh, lastRun } = answer.live;
  return { total: count(total), fresh: count(fresh), lastRun: typeof lastRun === "string" ? lastRun : undefined };
}

/** The answer belongs to the indicator's object and carries live readings; a server's must name the server. */
export function acceptsLive(answer: unknown, id: string, scope: LiveScope = "project"): boolean {
  if (liveReading(answer) === undefined) return false;
  const a = answer as Loose;
  const server = isRecord(a.server) ? a.server.id : undefined;
  if (scope === "server") return server === id;
  const owner = server ?? (isRecord(a.summary) && isRecord(a.summary.project) ? a.summary.project.id : undefined);
  return owner === id;
}

const pad = (n: number) => String(n).padStart(2, "0");

/** A time text as a 24-hour local clock with seconds, or "" when it is no time. */
export function liveClock(iso: string | undefined): string {
  const ms = iso ? Date.parse(iso) : NaN;
  if (!Number.isFinite(ms)) return "";
  const d = new Date(ms);
  return `${pad(d.getHours())}:${pad(d.getMinutes())}:${pad(d.getSeconds())}`;
}

export function liveView(failure: LiveFailure | undefined, reading: LiveReading | undefined): LiveView {
  const total = reading?.total ?? 0;
  const fresh = reading?.fresh ?? 0;
  const text =
    failure === "unsupported"
      ? "定时采集"
      : failure === "down"
        ? "连接中断"
        : reading === undefined
          ? "采集中"
          : total === 0
            ? "无主动采集"
            : fresh === total
              ? "LIVE"
              : "采样延迟";
  const view: LiveView = { text, live: text === "LIVE", title: text };
  if (failure === undefined && reading !== undefined) {
    view.title = `每 5 秒刷新当前读数，历史曲线按采集器周期记录。近期已更新 ${fresh}/${total} 个采集器`;
    if (total > 0) {
      const clock = fresh === 0 ? "" : liveClock(reading.lastRun);
      view.time = { label: "5s " + clock, dateTime: clock ? reading.lastRun : undefined };
    }
  }
  return view;
}
