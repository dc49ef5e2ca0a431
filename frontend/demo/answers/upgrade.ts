import type { DemoState } from "../state";

// The demo's server upgrade: a start runs through downloading and restarting to done on a timer.

const DOWNLOAD_MS = 1600;
const RESTART_MS = 3400;
const TARGET = "demo.2";

/** When each demo state's upgrade was started, in milliseconds; none before a start. */
const started = new WeakMap<DemoState, number>();

export function upgradeStatus(state: DemoState, nowMs: number) {
  const at = started.get(state);
  const elapsed = at === undefined ? -1 : nowMs - at;
  const phase = elapsed < 0 ? "idle" : elapsed < DOWNLOAD_MS ? "downloading" : elapsed < RESTART_MS ? "restarting" : "done";
  const message = { idle: "", downloading: "正在下载安装包…", restarting: "正在重启服务…", done: "演示升级已完成" }[phase];
  return { current: phase === "done" ? TARGET : "demo", latest: TARGET, available: at === undefined, phase, target: TARGET, message };
}

export function startUpgrade(state: DemoState, nowMs: number) {
  if (!started.has(state)) started.set(state, nowMs);
  return upgradeStatus(state, nowMs);
}
