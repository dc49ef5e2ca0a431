import { isRecord, num } from "./read-overview";

// The activity trend: its window, span choices and the distribution of recent activity.

export interface TrendWindow {
  /** Seconds. */
  to: number;
  hours: number;
  bucketMinutes?: number;
}

/** The window of the trend: the chart widget's `from`–`to` (24 hours without `from`), else the last 24 hours. */
export function trendWindow(data: unknown, now: number): TrendWindow {
  const d = isRecord(data) ? data : {};
  const to = num(d.to) ?? now;
  const from = num(d.from);
  const hours = from !== undefined && from < to ? (to - from) / 3600 : 24;
  const bucket = num(d.usageBucketMinutes);
  return { to, hours, bucketMinutes: bucket !== undefined && bucket > 0 ? bucket : undefined };
}

/** 1, 6 and 24 hours where shorter than the window, then the whole window. */
export function spanChoices(windowHours: number): number[] {
  return [...[1, 6, 24].filter((h) => h < windowHours), windowHours];
}

const oneDecimal = (n: number) => String(Math.round(n * 10) / 10);

/** "30m" under an hour, "7 天" for whole days above one, else hours with at most one decimal: "1.5h". */
export function spanLabel(hours: number): string {
  if (hours < 1) return `${Math.round(hours * 60)}m`;
  if (hours > 24 && hours % 24 === 0) return `${hours / 24} 天`;
  return `${oneDecimal(hours)}h`;
}

/** The start of a span: its length before the end, rounded down to the bucket length when there is one. */
export function spanStart(window: TrendWindow, hours: number): number {
  const start = window.to - hours * 3600;
  const bucket = window.bucketMinutes ? window.bucketMinutes * 60 : 0;
  return bucket ? Math.floor(start / bucket) * bucket : start;
}

/** Seconds of an activity time (an ISO text or seconds), or undefined when it cannot be read. */
export function activitySeconds(at: unknown): number | undefined {
  if (typeof at === "number") return Number.isFinite(at) ? at : undefined;
  if (typeof at !== "string" || at === "") return undefined;
  const ms = Date.parse(at);
  return Number.isFinite(ms) ? ms / 1000 : undefined;
}

/**
 * 24 points over the span before `end`: point i sits at start + (i + 0.5) × s × 150 and counts the
 * entries with a time in (e − s × 75, e + s × 75], so the points split the span evenly.
 */
export function activityDistribution(times: readonly (number | undefined)[], end: number, spanHours: number): { t: number; v: number }[] {
  const start = end - spanHours * 3600;
  const half = spanHours * 75;
  return Array.from({ length: 24 }, (_, i) => {
    const e = start + (i + 0.5) * spanHours * 150;
    let v = 0;
    for (const t of times) if (t !== undefined && t > e - half && t <= e + half) v += 1;
    return { t: e, v };
  });
}
