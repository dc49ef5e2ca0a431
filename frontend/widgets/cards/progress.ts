import { formatNumber, progressCounts, type ProgressCounts } from "../../core/format";
import { finite, record } from "./read";
import { TASK_COLORS, type TaskStatus } from "./task-colors";

// The progress card: success against the total with a segmented bar, or a value against a maximum.

export interface ProgressSegment {
  status: TaskStatus;
  count: number;
  /** Percent of the bar's width. */
  width: number;
  color: string;
}

const SEGMENTS: readonly TaskStatus[] = ["success", "failed", "running", "queued"];

export interface CountsView extends ProgressCounts {
  segments: ProgressSegment[];
  /** "完成 11/20", the bar's accessible name. */
  barLabel: string;
  /** "40%", without decimals. */
  completion: string;
}

export function countsView(data: unknown): CountsView {
  const counts = progressCounts(record(data));
  const drawn = SEGMENTS.map((status) => counts[status]);
  // Counts beyond the total (a server that counted twice) share the bar instead of overflowing it.
  const scale = Math.max(
    counts.total,
    drawn.reduce((a, b) => a + b, 0),
    1,
  );
  return {
    ...counts,
    segments: SEGMENTS.map((status, i) => ({ status, count: drawn[i], width: (drawn[i] / scale) * 100, color: TASK_COLORS[status] })).filter(
      (s) => s.count > 0,
    ),
    barLabel: `完成 ${formatNumber(counts.done)}/${formatNumber(counts.total)}`,
    completion: `${Math.round(counts.percent)}%`,
  };
}

export interface MeterView {
  value: string;
  max: string;
  /** 0..1 of the bar. */
  fraction: number;
}

/** Value against maximum; an absent or non-positive maximum leaves the bar empty. */
export function meterView(data: unknown, decimals?: unknown): MeterView {
  const d = record(data);
  const value = finite(d.value);
  const max = finite(d.max);
  const places = finite(decimals);
  return {
    value: formatNumber(value, places),
    max: formatNumber(max, places),
    fraction: value !== undefined && max !== undefined && max > 0 ? Math.min(1, Math.max(0, value / max)) : 0,
  };
}
