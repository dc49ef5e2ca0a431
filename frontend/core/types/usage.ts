import { pointsCheck, type Point } from "./metric";
import { dict, list, num, object, optional, str, type Shape } from "./shape";

export interface UsageMetric {
  metric: string;
  label: string;
  unit: string;
}

export interface UsageSeries {
  points: Point[];
  /** The period's value: a sum, a maximum, a mean or the newest reading by metric. */
  value: number | null;
}

/** GET /api/projects/{p}/resources/{r}/usage and …/cdn-usage. */
export interface ResourceUsage {
  metrics: UsageMetric[];
  series: Record<string, UsageSeries>;
  /** Seconds per point. */
  step?: number;
  start: number;
  end: number;
  range: string;
  ranges: string[];
  title?: string;
  /** "oversea", another area, or empty. */
  area?: string;
  fetchedAt: string;
  console?: string;
}

export const usageMetricShape: Shape<UsageMetric> = { metric: str, label: str, unit: str };

export const usageSeriesShape: Shape<UsageSeries> = {
  points: pointsCheck,
  value: (value, path, problems) => {
    if (value !== null) num(value, path, problems);
  },
};

export const resourceUsageShape: Shape<ResourceUsage> = {
  metrics: list(object<UsageMetric>(usageMetricShape)),
  series: dict(object<UsageSeries>(usageSeriesShape)),
  step: optional(num),
  start: num,
  end: num,
  range: str,
  ranges: list(str),
  title: optional(str),
  area: optional(str),
  fetchedAt: str,
  console: optional(str),
};
