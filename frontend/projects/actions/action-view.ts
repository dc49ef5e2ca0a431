import { finite, textOf, type TimeValue } from "../../core/format";
import { isRecord } from "../../core/types/loose";

// An operation action as its row draws it, read from the server's answer without trusting its shape.

export interface ActionView {
  id: string;
  name: string;
  description: string;
  target: string;
  command: string;
  /** The server refuses to run it while business tasks are unfinished. */
  guarded: boolean;
  guardGroup: string;
  lastResult: string;
  lastRun: TimeValue;
}

export function readAction(raw: unknown): ActionView {
  const a = isRecord(raw) ? raw : {};
  return {
    id: textOf(a.id),
    name: textOf(a.name),
    description: textOf(a.description),
    target: textOf(a.target),
    command: textOf(a.command),
    guarded: a.guard === "no_running_tasks",
    guardGroup: textOf(a.guardGroup),
    lastResult: textOf(a.lastResult),
    lastRun: typeof a.lastRun === "string" || typeof a.lastRun === "number" ? a.lastRun : undefined,
  };
}

/** The actions of a project answer; anything but a list reads as none. */
export function readActions(raw: unknown): ActionView[] {
  return Array.isArray(raw) ? raw.filter(isRecord).map(readAction) : [];
}

/** "仅在无运行中任务时执行", with the watched group in brackets when set. */
export function guardPill(action: Pick<ActionView, "guardGroup">): string {
  return "仅在无运行中任务时执行" + (action.guardGroup !== "" ? ` (${action.guardGroup})` : "");
}

/** "[target] command". */
export const commandLine = (action: Pick<ActionView, "target" | "command">): string => `[${action.target}] ${action.command}`;

/** What the confirmation says about a guarded action; `warn` when the server will refuse it. */
export function guardNotice(unfinished: number): { text: string; warn: boolean } {
  return unfinished > 0
    ? { text: `当前有 ${unfinished} 个任务未结束，服务端会拒绝执行。`, warn: true }
    : { text: "当前没有运行中的任务，可以执行。", warn: false };
}

/** Unfinished business tasks of the last 24 hours: running plus queued, a missing count as 0. */
export function unfinishedTasks(counts: unknown): number {
  const c = isRecord(counts) ? counts : {};
  return Math.max(0, (finite(c.running) ?? 0) + (finite(c.queued) ?? 0));
}
