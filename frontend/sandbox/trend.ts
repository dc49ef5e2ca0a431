// The running total of a usage board's lines over its period: what ctx.usage.trend draws.

import type { Line, Point } from "./lines";

const DAY = 86400;
/** Usage days begin at midnight in UTC+8, whatever the local zone. */
const UTC8 = 28800;

export interface TrendPeriod {
  from: number;
  to: number;
  /** Aggregation bucket length in minutes; 0 when there is none. */
  bucketMinutes: number;
}

/**
 * Per distinct time: that time's interval sum plus every line's latest value of the day plus
 * every line's latest total. "interval" points (all points when buckets are given) add up per
 * time; "total" points replace the line's total; any other point replaces the line's value of
 * the day, forgotten when the UTC+8 day changes.
 */
export function trendPoints(lines: Line[], period: TrendPeriod): Point[] {
  const bucket = period.bucketMinutes > 0 ? period.bucketMinutes * 60 : 0;
  const start = bucket ? Math.floor(period.from / bucket) * bucket : period.from;
  const items: { t: number; v: number; line: number }[] = [];
  lines.forEach((line, index) => {
    for (const p of line.points) {
      if (p.t < start || p.t > period.to) continue;
      items.push({ t: bucket ? Math.floor(p.t / bucket) * bucket : p.t, v: p.v, line: index });
    }
  });
  items.sort((a, b) => a.t - b.t);

  const dayLatest = new Map<number, number>();
  const totals = new Map<number, number>();
  const out = new Map<number, number>();
  let day: number | null = null;
  let at: number | null = null;
  let intervalSum = 0;
  const sum = (m: Map<number, number>) => [...m.values()].reduce((a, b) => a + b, 0);
  for (const item of items) {
    const d = Math.floor((item.t + UTC8) / DAY);
    if (d !== day) {
      day = d;
      dayLatest.clear();
    }
    if (item.t !== at) {
      at = item.t;
      intervalSum = 0;
    }
    const counter = lines[item.line].counter;
    if (counter === "interval" || bucket) intervalSum += item.v;
    else if (counter === "total") totals.set(item.line, item.v);
    else dayLatest.set(item.line, item.v);
    out.set(item.t, intervalSum + sum(dayLatest) + sum(totals));
  }
  return [...out].map(([t, v]) => ({ t, v }));
}
