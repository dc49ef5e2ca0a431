// Task status colours and words, as the hourly bars show them.

export const TASK_COLORS: Record<string, string> = {
  success: "var(--ok)",
  failed: "var(--down)",
  running: "var(--s1)",
  queued: "var(--faint, var(--muted))",
  cancelled: "var(--unknown, var(--muted))",
};

export const TASK_WORDS: Record<string, string> = {
  success: "成功",
  failed: "失败",
  running: "运行中",
  queued: "排队",
  cancelled: "取消",
};

/** Stacked from the top of a column down. */
export const STACK_ORDER = ["failed", "running", "queued", "cancelled", "success"] as const;
