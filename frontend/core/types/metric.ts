import { list, literal, num, object, optional, type Shape } from "./shape";

/** One sample of a series: `t` in seconds since 1970. */
export interface Point {
  t: number;
  v: number;
}

export type UsageCurve = "cumulative" | "interval";

/** GET /api/metrics?display=daily: today's running usage (or the range's), folded by the settings' curve. */
export interface DailyUsage {
  mode: UsageCurve;
  usageBucketMinutes: number;
  total: number;
  points: Point[];
  from: number;
  to: number;
}

export const pointShape: Shape<Point> = { t: num, v: num };
export const pointCheck = object<Point>(pointShape);
export const pointsCheck = list(pointCheck);
export const usageCurveCheck = literal("cumulative", "interval");

export const dailyUsageShape: Shape<DailyUsage> = {
  mode: usageCurveCheck,
  usageBucketMinutes: num,
  total: num,
  points: pointsCheck,
  from: num,
  to: num,
};

/** The result of folding points into a usage curve (running totals or buckets). */
export interface UsageFold {
  mode: UsageCurve;
  usageBucketMinutes?: number;
  total: number;
  points: Point[];
}

export const usageFoldShape: Shape<UsageFold> = {
  mode: usageCurveCheck,
  usageBucketMinutes: optional(num),
  total: num,
  points: pointsCheck,
};
