import { iso } from "../clock";
import type { DemoState } from "../state";

type Body = Record<string, unknown>;

// The collectors tab's writes and the operation actions. The demo runs nothing: a run reports the
// collector's last outcome again, an action prints a sample output.

function findCollector(state: DemoState, id: string) {
  const collector = state.collectors.find((c) => c.id === id);
  if (!collector) throw new Error("采集器不存在");
  return collector;
}

/** PATCH sets `interval` (a positive number of seconds) and `enabled` where the body names them; DELETE removes the collector. */
export function writeCollector(state: DemoState, method: string, id: string, body: Body): { ok: true } {
  const collector = findCollector(state, id);
  if (method === "DELETE") state.collectors.splice(state.collectors.indexOf(collector), 1);
  else {
    if (typeof body.interval === "number" && Number.isFinite(body.interval) && body.interval > 0) collector.interval = body.interval;
    if (typeof body.enabled === "boolean") collector.enabled = body.enabled;
  }
  return { ok: true };
}

/** A run now: the last outcome again, at the current time. */
export function runCollector(state: DemoState, id: string, now: number): { status: string; message: string } {
  const collector = findCollector(state, id);
  collector.lastRun = iso(now);
  return { status: collector.lastStatus, message: collector.lastMessage };
}

/** Runs an action, refused like the server while a guarded action's project has unfinished tasks. */
export function runAction(state: DemoState, id: string, now: number): { output: string } {
  for (const [project, actions] of Object.entries(state.actions)) {
    const action = actions.find((a) => a.id === id);
    if (!action) continue;
    if (action.guard === "no_running_tasks") {
      const unfinished = state.tasks.filter(
        (t) => t.projectId === project && (t.status === "running" || t.status === "queued") && (!action.guardGroup || t.group === action.guardGroup),
      ).length;
      if (unfinished > 0) throw new Error(`还有 ${unfinished} 个任务未结束，已拒绝执行`);
    }
    const output = `[演示] 未在 ${action.target} 上执行：${action.command}`;
    action.lastRun = iso(now);
    action.lastResult = output;
    return { output };
  }
  throw new Error("动作不存在");
}
