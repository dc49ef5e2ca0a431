import { describe, expect, it } from "vitest";
import { commandLine, guardNotice, guardPill, readAction, readActions, unfinishedTasks } from "./action-view";

describe("readAction", () => {
  it("guards only no_running_tasks", () => {
    expect(readActions([{ guard: "no_running_tasks" }, { guard: "none" }, { guard: 1 }, {}, null]).map((a) => a.guarded)).toEqual([true, false, false, false]);
  });

  it("reads a hostile record without inventing facts", () => {
    expect(readAction({ name: 5, lastRun: { t: 1 }, lastResult: null })).toMatchObject({ name: "5", lastRun: undefined, lastResult: "", guardGroup: "" });
  });
});

describe("the action's texts", () => {
  it.each([
    [{ guardGroup: "skill" }, "仅在无运行中任务时执行 (skill)"],
    [{ guardGroup: "" }, "仅在无运行中任务时执行"],
  ])("pill for %j", (action, text) => {
    expect(guardPill(action)).toBe(text);
  });

  it("writes the target in brackets before the command", () => {
    expect(commandLine({ target: "hk-web-1", command: "docker restart skill-worker" })).toBe("[hk-web-1] docker restart skill-worker");
  });

  it.each([
    [2, { text: "当前有 2 个任务未结束，服务端会拒绝执行。", warn: true }],
    [0, { text: "当前没有运行中的任务，可以执行。", warn: false }],
  ])("confirmation notice with %i unfinished tasks", (unfinished, notice) => {
    expect(guardNotice(unfinished)).toEqual(notice);
  });

  it.each([
    [{ running: 1, queued: 1 }, 2],
    [{ running: 3 }, 3],
    [{ running: "2", queued: null }, 0],
    [undefined, 0],
    [{ running: -4, queued: 1 }, 0],
  ])("unfinished tasks of %j: %i", (counts, n) => {
    expect(unfinishedTasks(counts)).toBe(n);
  });
});
