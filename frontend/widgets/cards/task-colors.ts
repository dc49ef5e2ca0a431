// The colour and word of each task status, shared by the progress bar and the hourly bars.

export type TaskStatus = "success" | "failed" | "running" | "queued" | "cancelled";

export const TASK_COLORS: Readonly<Record<TaskStatus, string>> = {
  success: "var(--ok)",
  failed: "var(--down)",
  running: "var(--s1)",
  queued: "var(--faint)",
  cancelled: "var(--unknown)",
};

export const TASK_WORDS: Readonly<Record<TaskStatus, string>> = {
  success: "成功",
  failed: "失败",
  running: "运行中",
  queued: "排队",
  cancelled: "取消",
};

const isTaskStatus = (key: string): key is TaskStatus => Object.hasOwn(TASK_COLORS, key);

/** A task status's colour; a key outside the five is drawn in the faint colour. */
export function taskColor(key: string): string {
  return isTaskStatus(key) ? TASK_COLORS[key] : "var(--faint)";
}

/** A task status's word; any other key is shown by itself. */
export function taskWord(key: string): string {
  return isTaskStatus(key) ? TASK_WORDS[key] : key;
}
