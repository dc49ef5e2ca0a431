import { durationMs, isKnownStatus, type KnownTaskStatus, type TaskView } from "./task-view";

// Which tasks the board shows, in which order, and the counts of its status strip.

export type TaskOrder = "active" | "recent" | "duration";

export const ORDERS: readonly { id: TaskOrder; label: string }[] = [
  { id: "active", label: "进行中优先" },
  { id: "recent", label: "最近更新" },
  { id: "duration", label: "耗时最长" },
];

export const DAY_CHOICES: readonly { days: number; label: string }[] = [
  { days: 0, label: "全部时间" },
  { days: 1, label: "近 24 小时" },
  { days: 7, label: "近 7 天" },
  { days: 30, label: "近 30 天" },
];

export interface TaskFilters {
  /** A status of the table, or "" for all. */
  status: string;
  /** A group, or "" for every group. */
  group: string;
  /** Only tasks updated in the last so many days; 0 for any time. */
  days: number;
  search: string;
}

export const NO_FILTERS: TaskFilters = { status: "", group: "", days: 0, search: "" };

export type StatusCounts = Record<KnownTaskStatus | "all", number>;

export interface FilteredTasks {
  /** The tasks to show, in order, after every filter. */
  tasks: TaskView[];
  /** Counts of the tasks kept before the status filter. */
  counts: StatusCounts;
}

/** The distinct non-empty groups, in order of first appearance. */
export function groupsOf(tasks: readonly TaskView[]): string[] {
  const groups = new Set<string>();
  for (const task of tasks) if (task.group !== "") groups.add(task.group);
  return [...groups];
}

function activeRank(status: string): number {
  return status === "running" ? 0 : status === "queued" ? 1 : 2;
}

/** Newest first; a time that cannot be read goes last. */
function newerFirst(a: number | null, b: number | null): number {
  if (a === b) return 0;
  if (a === null) return 1;
  if (b === null) return -1;
  return b - a;
}

/** Filters, counts and orders the tasks at `now` (milliseconds). */
export function filterTasks(tasks: readonly TaskView[], filters: TaskFilters, order: TaskOrder, now: number): FilteredTasks {
  const search = filters.search.trim().toLowerCase();
  const since = filters.days > 0 ? now - filters.days * 86_400_000 : null;
  const counts: StatusCounts = { all: 0, running: 0, queued: 0, success: 0, failed: 0, cancelled: 0 };

  const kept: { task: TaskView; rank: number }[] = [];
  for (const task of tasks) {
    // A task whose update time cannot be read is not known to be recent.
    if (since !== null && (task.updatedMs === null || task.updatedMs < since)) continue;
    if (filters.group !== "" && task.group !== filters.group) continue;
    if (search !== "" && !task.haystack.includes(search)) continue;
    counts.all++;
    if (isKnownStatus(task.status)) counts[task.status]++;
    if (filters.status !== "" && task.status !== filters.status) continue;
    // The sort key: lower comes first; tasks without a duration go last when ordering by it.
    const rank = order === "active" ? activeRank(task.status) : order === "duration" ? -(durationMs(task, now) ?? -1) : 0;
    kept.push({ task, rank });
  }

  kept.sort((a, b) => a.rank - b.rank || newerFirst(a.task.updatedMs, b.task.updatedMs));
  return { tasks: kept.map((k) => k.task), counts };
}

export const PAGE_SIZE = 20;

/** The label of the paging button, or null when every task is shown. */
export function moreLabel(total: number, visible: number): string | null {
  const left = total - visible;
  return left > 0 ? `加载更多（还有 ${left} 条）` : null;
}
