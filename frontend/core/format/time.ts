import { MISSING } from "./number";

/** A time as servers send it: seconds since 1970, or an ISO 8601 text. */
export type TimeValue = number | string | null | undefined;

function seconds(time: number | string): number {
  return typeof time === "number" ? time : Date.parse(time) / 1000;
}

// 0 is what servers send for a time that never happened, not an event in 1970.
function isNever(time: TimeValue): time is null | undefined | "" | 0 {
  return time === null || time === undefined || time === "" || time === 0;
}

const pad = (n: number) => String(n).padStart(2, "0");

/** "刚刚", "5 分钟前", "3 小时前", "2 天前", then the date (2026/1/5); "从未" for no time. */
export function timeAgo(time: TimeValue, nowMs = Date.now()): string {
  if (isNever(time)) return "从未";
  const t = seconds(time);
  if (!Number.isFinite(t)) return MISSING;
  const e = Math.round(nowMs / 1000 - t);
  if (e < 45) return "刚刚"; // also every time in the future
  if (e < 3600) return Math.round(e / 60) + " 分钟前";
  if (e < 86_400) return Math.round(e / 3600) + " 小时前";
  if (e < 30 * 86_400) return Math.round(e / 86_400) + " 天前";
  const d = new Date(t * 1000);
  return `${d.getFullYear()}/${d.getMonth() + 1}/${d.getDate()}`;
}

function localDate(time: number | null | undefined): Date | null {
  if (typeof time !== "number" || !Number.isFinite(time)) return null;
  return new Date(time * 1000);
}

/** Hours and minutes in local time, "09:05". */
export function clock(time: number | null | undefined): string {
  const d = localDate(time);
  return d ? `${pad(d.getHours())}:${pad(d.getMinutes())}` : MISSING;
}

/** Month/day and the clock in local time, "3/7 09:05". */
export function shortDateTime(time: number | null | undefined): string {
  const d = localDate(time);
  return d ? `${d.getMonth() + 1}/${d.getDate()} ${clock(time)}` : MISSING;
}

/** "1 小时" for 60, else "15 分钟". */
export function bucketLength(minutes: number | null | undefined): string {
  if (typeof minutes !== "number" || !Number.isFinite(minutes)) return MISSING;
  return minutes === 60 ? "1 小时" : minutes + " 分钟";
}

/** How a metric's curve is drawn: cumulative, or per interval with its bucket. */
export function curveLabel(kind: string | null | undefined, bucketMinutes?: number | null): string {
  if (kind !== "interval") return "累计曲线";
  if (typeof bucketMinutes === "number" && Number.isFinite(bucketMinutes) && bucketMinutes > 0) {
    return "分时 · " + bucketLength(bucketMinutes);
  }
  return "分时曲线";
}
