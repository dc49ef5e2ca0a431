// Display rules shared by the project lanes, the architecture map and the metric cards.

export type FourState = "ok" | "warn" | "down" | "unknown";

export interface CollectorStatus {
  resourceId?: string | null;
  status?: string | null;
}

/**
 * A resource's status from the collectors that watch it: none watching gives no status (no
 * lamp); otherwise down beats warn, all ok is ok, and anything else is unknown.
 */
export function resourceStatus(resourceId: string, collectors: readonly CollectorStatus[] | null | undefined): FourState | null {
  const own = (collectors ?? []).filter((c) => c.resourceId === resourceId);
  if (own.length === 0) return null;
  if (own.some((c) => c.status === "down")) return "down";
  if (own.some((c) => c.status === "warn")) return "warn";
  if (own.every((c) => c.status === "ok")) return "ok";
  return "unknown";
}

export interface ThresholdConfig {
  critAbove?: unknown;
  critBelow?: unknown;
  warnAbove?: unknown;
  warnBelow?: unknown;
}

const num = (v: unknown): v is number => typeof v === "number" && Number.isFinite(v);
const above = (value: number, limit: unknown) => num(limit) && value > limit;
const below = (value: number, limit: unknown) => num(limit) && value < limit;

/** The colour of a value by the widget's thresholds (strict comparisons); none for no value. */
export function thresholdColor(value: number | null | undefined, config: ThresholdConfig | null | undefined): string | undefined {
  if (!num(value)) return undefined;
  const c = config ?? {};
  if (above(value, c.critAbove) || below(value, c.critBelow)) return "var(--down)";
  if (above(value, c.warnAbove) || below(value, c.warnBelow)) return "var(--warn)";
  return "var(--text)";
}

export interface ChangeBadge {
  /** "up" when the change is good, "dn" when bad, "flat" otherwise. */
  tone: "up" | "dn" | "flat";
  direction: "up" | "down" | "flat";
  /** "▲ 3.4%", "▼ 12%", "■ 0.2%". */
  text: string;
}

export const CHANGE_BADGE_TITLE = "与上一周期相比";

/** The change against the previous period, or null when there is nothing to compare with. */
export function changeBadge(value: number | null | undefined, previous: number | null | undefined, invert = false): ChangeBadge | null {
  if (!num(value) || !num(previous) || previous === 0) return null;
  const change = ((value - previous) / Math.abs(previous)) * 100;
  if (!Number.isFinite(change)) return null;
  const direction = change > 0.5 ? "up" : change < -0.5 ? "down" : "flat";
  const symbol = direction === "up" ? "▲" : direction === "down" ? "▼" : "■";
  const good = invert ? direction === "down" : direction === "up";
  const bad = invert ? direction === "up" : direction === "down";
  const size = Math.abs(change);
  return {
    tone: good ? "up" : bad ? "dn" : "flat",
    direction,
    text: `${symbol} ${size.toFixed(size < 10 ? 1 : 0)}%`,
  };
}

export interface ProgressData {
  counts?: {
    success?: unknown;
    failed?: unknown;
    cancelled?: unknown;
    running?: unknown;
    queued?: unknown;
    total?: unknown;
  } | null;
  expected?: unknown;
}

export interface ProgressCounts {
  success: number;
  failed: number;
  cancelled: number;
  running: number;
  queued: number;
  done: number;
  total: number;
  percent: number;
}

const count = (v: unknown) => (num(v) ? v : 0);

/** Done, total (the larger of the reported and the expected total) and the success share. */
export function progressCounts(data: ProgressData | null | undefined): ProgressCounts {
  const c = data?.counts ?? {};
  const success = count(c.success);
  const failed = count(c.failed);
  const cancelled = count(c.cancelled);
  const total = Math.max(count(c.total), count(data?.expected));
  return {
    success,
    failed,
    cancelled,
    running: count(c.running),
    queued: count(c.queued),
    done: success + failed + cancelled,
    total,
    percent: total === 0 ? 0 : (success / total) * 100,
  };
}
