import type { Task, TaskCounts } from "../../core/types/task";

export function taskTime(task: Task): number {
  return Math.floor(Date.parse(task.updatedAt) / 1000);
}

/** Tasks newest first (by `updatedAt`). */
export function newestFirst(tasks: readonly Task[]): Task[] {
  return [...tasks].sort((a, b) => taskTime(b) - taskTime(a));
}

export function countTasks(tasks: readonly Task[]): TaskCounts {
  const counts: TaskCounts = { success: 0, failed: 0, running: 0, queued: 0, cancelled: 0, total: 0 };
  for (const task of tasks) {
    if (task.status in counts) counts[task.status]++;
    counts.total++;
  }
  return counts;
}

/** 24 hourly cells, the current hour last, counting tasks by status by the hour of their last update. */
export function hourlyCells(tasks: readonly Task[], now: number): Record<string, number>[] {
  const cells: Record<string, number>[] = Array.from({ length: 24 }, () => ({}));
  const currentHour = Math.floor(now / 3600);
  for (const task of tasks) {
    const index = 23 - (currentHour - Math.floor(taskTime(task) / 3600));
    if (index < 0 || index > 23) continue;
    cells[index][task.status] = (cells[index][task.status] ?? 0) + 1;
  }
  return cells;
}
