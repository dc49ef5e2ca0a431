import { finite, fullDateTime, textOf, timeMs } from "../../core/format";

// A task record as the board draws it, read from outside input without trusting its shape, and
// the values derived from it (duration, progress, name, message).

export const TASK_STATUSES = ["running", "queued", "success", "failed", "cancelled"] as const;
export type KnownTaskStatus = (typeof TASK_STATUSES)[number];

export interface StatusInfo {
  label: string;
  /** The lamp and pill class. */
  light: string;
  /** What the card says when the task reported no message. */
  idle?: string;
}

const STATUS_INFO: Readonly<Record<KnownTaskStatus, StatusInfo>> = {
  running: { label: "运行中", light: "running", idle: "任务执行中" },
  queued: { label: "排队中", light: "warn", idle: "等待执行" },
  success: { label: "已完成", light: "ok", idle: "任务已完成" },
  failed: { label: "失败", light: "down", idle: "未上报错误信息" },
  cancelled: { label: "已取消", light: "unknown", idle: "任务已取消" },
};

export function isKnownStatus(status: string): status is KnownTaskStatus {
  return Object.hasOwn(STATUS_INFO, status);
}

/** A status outside the table shows its own key with the unknown light. */
export function statusInfo(status: string): StatusInfo {
  return isKnownStatus(status) ? STATUS_INFO[status] : { label: status, light: "unknown" };
}

export interface TaskView {
  id: string;
  externalId: string;
  name: string;
  group: string;
  status: string;
  message: string;
  /** The reported progress when it is a finite number. */
  progress: number | null;
  startedAt: string;
  finishedAt: string;
  updatedAt: string;
  startedMs: number | null;
  finishedMs: number | null;
  updatedMs: number | null;
  /** Name, external id, group, message and id, lower-cased, for the search. */
  haystack: string;
}

const cache = new WeakMap<object, TaskView>();

/** Reads one task; the view is kept per record object, so an unchanged record keeps its view. */
export function readTask(raw: unknown): TaskView {
  const known = typeof raw === "object" && raw !== null ? cache.get(raw) : undefined;
  if (known) return known;
  const t = (typeof raw === "object" && raw !== null ? raw : {}) as Record<string, unknown>;
  const view: TaskView = {
    id: textOf(t.id),
    externalId: textOf(t.externalId),
    name: textOf(t.name),
    group: textOf(t.group),
    status: textOf(t.status),
    message: textOf(t.message),
    progress: finite(t.progress),
    startedAt: textOf(t.startedAt),
    finishedAt: textOf(t.finishedAt),
    updatedAt: textOf(t.updatedAt),
    startedMs: timeMs(t.startedAt),
    finishedMs: timeMs(t.finishedAt),
    updatedMs: timeMs(t.updatedAt),
    haystack: "",
  };
  view.haystack = [view.name, view.externalId, view.group, view.message, view.id].join("\n").toLowerCase();
  if (typeof raw === "object" && raw !== null) cache.set(raw, view);
  return view;
}

export function readTasks(raw: unknown): TaskView[] {
  return Array.isArray(raw) ? raw.map(readTask) : [];
}

/** Milliseconds the task ran (running: so far); null when it has no duration to show. */
export function durationMs(task: TaskView, now: number): number | null {
  if (task.startedMs === null || task.status === "queued") return null;
  const running = task.status === "running";
  const end = running ? now : task.finishedMs;
  if (end === null) return null;
  const ms = end - task.startedMs;
  if (ms < 0 || (ms === 0 && !running)) return null;
  return ms;
}

const two = (n: number) => String(n).padStart(2, "0");

/** "01:02:05", "01:05" without hours, "—" for no duration. */
export function durationText(ms: number | null): string {
  if (ms === null) return "—";
  const s = Math.floor(ms / 1000);
  const h = Math.floor(s / 3600);
  const rest = `${two(Math.floor((s % 3600) / 60))}:${two(s % 60)}`;
  return h > 0 ? `${two(h)}:${rest}` : rest;
}

/** 100 for a success; else the reported progress held to 0–100; null when none. */
export function taskProgress(task: Pick<TaskView, "status" | "progress">): number | null {
  if (task.status === "success") return 100;
  return task.progress === null ? null : Math.min(100, Math.max(0, task.progress));
}

/** The progress without decimals and "%"; a task short of 100 never reads "100%". */
export function progressText(progress: number | null): string {
  if (progress === null) return "—";
  return (progress < 100 ? Math.min(99, Math.round(progress)) : 100) + "%";
}

export function displayName(task: TaskView): string {
  return task.name || task.externalId || task.id;
}

/** A time already read, as the full local date and time; "—" for none. */
export function fullTime(ms: number | null): string {
  return ms === null ? "—" : fullDateTime(ms / 1000);
}

function showsStart(task: TaskView): boolean {
  return task.startedMs !== null && task.startedAt !== task.finishedAt;
}

/** The message, else when it started, else what its status says, else that nothing was reported. */
export function messageText(task: TaskView): string {
  const message = task.message.trim();
  if (message !== "") return message;
  if (task.status !== "failed" && task.status !== "queued" && showsStart(task)) return "开始于 " + fullTime(task.startedMs);
  return statusInfo(task.status).idle ?? "未上报任务信息";
}

/** The detail's start time: shown for a task that ran and whose start differs from its end. */
export function startTimeText(task: TaskView): string {
  if (task.status === "queued") return "—";
  return task.status === "running" || showsStart(task) ? fullTime(task.startedMs) : "—";
}

/** The detail's end time: none while the task is queued or running. */
export function endTimeText(task: TaskView): string {
  return task.status === "running" || task.status === "queued" ? "—" : fullTime(task.finishedMs);
}
