import { readingOf } from "./number-text";

export interface TrackFill {
  /** The meter's accessible value, within 0..100. */
  now: number;
  /** Filled share of the width in percent, within 0..100. */
  percent: number;
  /** Pixels the fill keeps at least, so a small use stays visible. */
  minPx: number;
  /** How full: "ok" below 70, "warn" below 90, else "down". */
  level: "ok" | "warn" | "down";
}

/** The fill of a usage track; undefined when the value is absent. */
export function trackFill(value: unknown): TrackFill | undefined {
  const v = readingOf(value);
  if (v === undefined) return undefined;
  const percent = Math.min(100, Math.max(0, v));
  return { now: percent, percent, minPx: v > 0 ? 2 : 0, level: v >= 90 ? "down" : v >= 70 ? "warn" : "ok" };
}
