import { finite } from "./read";
import { taskColor, taskWord, type TaskStatus } from "./task-colors";

// The hourly bars' arithmetic: one column per entry (oldest first), its stacked segments and its
// tip. Entries arrive from the server unchecked, so anything that is not a count is left out.

/** Top to bottom within a column. */
export const STACK_ORDER: readonly TaskStatus[] = ["failed", "running", "queued", "cancelled", "success"];

export const MIN_SEGMENT = 3;
export const EMPTY_LINE = 2;

export interface HourSegment {
  status: TaskStatus;
  count: number;
  /** Pixels. */
  height: number;
  color: string;
}

export interface HourTipRow {
  key: string;
  word: string;
  count: number;
  color: string;
}

export interface HourColumn {
  /** "最近 1 小时" for the newest column, else "n 小时前". */
  age: string;
  total: number;
  segments: HourSegment[];
  /** One row per status present in the entry, in the entry's order. */
  tip: HourTipRow[];
}

/** The counts of one entry that are numbers above zero, in the entry's order. */
function counts(entry: unknown): [string, number][] {
  if (!entry || typeof entry !== "object" || Array.isArray(entry)) return [];
  return Object.entries(entry as Record<string, unknown>).flatMap(([key, value]) => {
    const n = finite(value);
    return n !== undefined && n > 0 ? [[key, n] as [string, number]] : [];
  });
}

/** Ages count back from the newest column, whatever the number of entries. */
export function hourAge(index: number, length: number): string {
  const back = length - 1 - index;
  return back === 0 ? "最近 1 小时" : `${back} 小时前`;
}

/**
 * Segment heights: each its share of the scale, at least 3 px. When the minimums push a column
 * past the bar, the room above the minimums shrinks to fit; when not even the minimums fit, the
 * segments share the bar equally.
 */
export function fitSegments(raw: number[], barHeight: number): number[] {
  const heights = raw.map((h) => Math.max(MIN_SEGMENT, h));
  const sum = heights.reduce((a, b) => a + b, 0);
  if (sum <= barHeight || heights.length === 0) return heights;
  const floor = heights.length * MIN_SEGMENT;
  if (floor >= barHeight) return heights.map(() => barHeight / heights.length);
  const spare = sum - floor;
  const room = barHeight - floor;
  return heights.map((h) => MIN_SEGMENT + ((h - MIN_SEGMENT) * room) / spare);
}

export function hourColumns(entries: unknown, barHeight: number): HourColumn[] {
  const list = Array.isArray(entries) ? entries : [];
  const all = list.map(counts);
  const totals = all.map((c) => c.reduce((sum, [, n]) => sum + n, 0));
  const scale = Math.max(1, ...totals);
  return all.map((entry, index) => {
    const byKey = new Map(entry);
    const stacked = STACK_ORDER.filter((status) => byKey.has(status));
    const heights = fitSegments(
      stacked.map((status) => (byKey.get(status)! / scale) * barHeight),
      barHeight,
    );
    return {
      age: hourAge(index, list.length),
      total: totals[index],
      segments: stacked.map((status, i) => ({ status, count: byKey.get(status)!, height: heights[i], color: taskColor(status) })),
      tip: entry.map(([key, count]) => ({ key, word: taskWord(key), count, color: taskColor(key) })),
    };
  });
}

/** What a screen reader hears for one column: "3 小时前：成功 4，失败 1", or "…：无任务". */
export function columnLabel(column: HourColumn): string {
  const rows = column.tip.map((row) => `${row.word} ${row.count}`).join("，");
  return `${column.age}：${rows || "无任务"}`;
}
