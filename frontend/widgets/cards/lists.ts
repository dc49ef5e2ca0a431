import { timeAgo } from "../../core/format";
import { finite, record, records, text, time } from "./read";

// The rows of the status, tasks and alerts cards, taken from unchecked server data.

export interface StatusRow {
  key: string;
  status: string;
  label: string;
  message?: string;
  lastRun: string;
}

export function statusRows(data: unknown, nowMs = Date.now()): StatusRow[] {
  return records(record(data).items).map((item, i) => ({
    key: text(item.id) ?? String(i),
    status: text(item.status) ?? "unknown",
    label: text(item.label) ?? "",
    message: text(item.message),
    lastRun: timeAgo(time(item.lastRun), nowMs),
  }));
}

export interface TaskRow {
  key: string;
  status: string;
  /** The icon: a running task shows the unknown one. */
  icon: string;
  name: string;
  /** The second line: "45% · message" for a running task with progress; absent when empty. */
  detail?: string;
  pillClass: string;
  updated: string;
}

const PILL: Record<string, string> = { success: "ok", failed: "down", running: "accent" };

export function taskRows(data: unknown, nowMs = Date.now()): TaskRow[] {
  return records(record(data).tasks).map((task, i) => {
    const status = text(task.status) ?? "unknown";
    const message = text(task.message) ?? "";
    const progress = finite(task.progress);
    const running = status === "running";
    const percent = running && progress !== undefined ? `${Math.round(progress)}% · ` : "";
    const detail = percent + message;
    return {
      key: text(task.id) ?? String(i),
      status,
      icon: running ? "unknown" : status,
      name: text(task.name) ?? text(task.externalId) ?? "",
      detail: detail || undefined,
      pillClass: Object.hasOwn(PILL, status) ? PILL[status] : "",
      updated: timeAgo(time(task.updatedAt), nowMs),
    };
  });
}

export interface AlertRow {
  key: string;
  /** "ok" when resolved, "down" for a critical alert, else "warn". */
  tone: "ok" | "down" | "warn";
  title: string;
  message?: string;
  updated: string;
}

export function alertRows(data: unknown, nowMs = Date.now()): AlertRow[] {
  return records(record(data).alerts).map((alert, i) => ({
    key: text(alert.id) ?? String(i),
    tone: alert.status === "resolved" ? "ok" : alert.severity === "critical" ? "down" : "warn",
    title: text(alert.title) ?? "",
    message: text(alert.message),
    updated: timeAgo(time(alert.updatedAt), nowMs),
  }));
}
