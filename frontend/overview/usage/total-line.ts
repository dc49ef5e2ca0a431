import { utc8DayStart } from "./bar-labels";

// Folding usage series into one line: what the counters say was used up to each time.

export interface UsagePoint {
  t: number;
  v: number;
}

export interface CounterSeries {
  /** "daily" (running total restarting each UTC+8 day), "total" (running total), "interval", or absent. */
  counter?: string;
  points: readonly UsagePoint[];
}

export interface LineWindow {
  from: number;
  to: number;
  /** Bucket length of interval curves; every point is then an interval value. */
  bucketMinutes?: number;
}

interface Step {
  t: number;
  v: number;
  series: number;
  counter?: string;
}

/**
 * The total line of a list of series over a window. Walking all points in time order it keeps,
 * per series, the latest daily value of the current UTC+8 day (forgotten when the day changes)
 * and the latest "total" value, plus the sum of interval values at the current time. Each time
 * gives one point: that sum plus every kept daily and total value.
 */
export function totalLine(list: readonly CounterSeries[], { from, to, bucketMinutes }: LineWindow): UsagePoint[] {
  const bucket = typeof bucketMinutes === "number" && Number.isFinite(bucketMinutes) && bucketMinutes > 0 ? bucketMinutes * 60 : 0;
  const floor = (t: number) => (bucket ? Math.floor(t / bucket) * bucket : t);
  const start = floor(from);
  const steps: Step[] = [];
  list.forEach((s, series) => {
    for (const p of s.points) {
      if (!Number.isFinite(p.t) || !Number.isFinite(p.v)) continue;
      const t = floor(p.t);
      if (t >= start && t <= to) steps.push({ t, v: p.v, series, counter: s.counter });
    }
  });
  steps.sort((a, b) => a.t - b.t);

  const daily = new Map<number, number>();
  const totals = new Map<number, number>();
  let day: number | undefined;
  let time: number | undefined;
  let intervalSum = 0;
  // Running sums of the kept values, so a step costs the same however many series there are.
  let dailySum = 0;
  let totalSum = 0;
  const out: UsagePoint[] = [];
  for (const step of steps) {
    const stepDay = utc8DayStart(step.t);
    if (stepDay !== day) {
      daily.clear();
      dailySum = 0;
      day = stepDay;
    }
    if (step.t !== time) {
      intervalSum = 0;
      time = step.t;
    }
    if (bucket || step.counter === "interval") intervalSum += step.v;
    else if (step.counter === "total") {
      totalSum += step.v - (totals.get(step.series) ?? 0);
      totals.set(step.series, step.v);
    } else {
      dailySum += step.v - (daily.get(step.series) ?? 0);
      daily.set(step.series, step.v);
    }
    const point = { t: step.t, v: intervalSum + dailySum + totalSum };
    if (out.length && out[out.length - 1].t === step.t) out[out.length - 1] = point;
    else out.push(point);
  }
  return out;
}

/** The caption of a total line. */
export function lineCaption(list: readonly CounterSeries[], usageCurve: string | undefined, bucketMinutes: number | undefined): string {
  if (typeof bucketMinutes === "number" && Number.isFinite(bucketMinutes) && bucketMinutes > 0) return `${bucketMinutes} 分钟合计`;
  if (usageCurve === "interval") return "分时合计";
  return list.some((s) => s.counter === "daily" || s.counter === undefined || s.counter === "") ? "当日累计" : "累计总量";
}
