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

/**
 * A time from outside input in milliseconds since 1970: a number counts as seconds, a text is
 * read as a date; no time (0 or empty), anything else, and a date no clock can show give null.
 */
export function timeMs(time: unknown): number | null {
  if (isNever(time as TimeValue)) return null;
  const ms = typeof time === "number" ? time * 1000 : typeof time === "string" && time.trim() !== "" ? Date.parse(time) : NaN;
  // Date holds ±8.64e15 ms; beyond that (or NaN) getHours() would give NaN.
  return Number.isFinite(ms) && Math.abs(ms) <= 8.64e15 ? ms : null;
}

/** Hours, minutes and seconds in local time, "09:05:07"; "—" for a missing or unreadable time. */
export function clockSeconds(time: unknown): string {
  const ms = timeMs(time);
  if (ms === null) return MISSING;
  const d = new Date(ms);
  return `${pad(d.getHours())}:${pad(d.getMinutes())}:${pad(d.getSeconds())}`;
}

/** The local date and time, "2026/03/07 09:05:07"; "—" for a missing or unreadable time. */
export function fullDateTime(time: unknown): string {
  const ms = timeMs(time);
  if (ms === null) return MISSING;
  const d = new Date(ms);
  return `${d.getFullYear()}/${pad(d.getMonth() + 1)}/${pad(d.getDate())} ${clockSeconds(time)}`;
}
