import { describe, expect, it } from "vitest";
import { displayName, durationMs, durationText, endTimeText, messageText, progressText, readTask, startTimeText, taskProgress } from "./task-view";

const NOW = new Date(2026, 2, 7, 12, 0, 0).getTime();
const ago = (s: number) => new Date(NOW - s * 1000).toISOString();

describe("duration", () => {
  it.each([
    ["running 3,725 s", { status: "running", startedAt: ago(3725) }, "01:02:05"],
    ["running 65 s", { status: "running", startedAt: ago(65) }, "01:05"],
    ["running, just started", { status: "running", startedAt: ago(0) }, "00:00"],
    ["done in 10 min", { status: "success", startedAt: ago(900), finishedAt: ago(300) }, "10:00"],
    ["100 hours", { status: "failed", startedAt: ago(360_000), finishedAt: ago(0) }, "100:00:00"],
    ["start equals finish", { status: "success", startedAt: ago(60), finishedAt: ago(60) }, "—"],
    ["queued with a start", { status: "queued", startedAt: ago(60) }, "—"],
    ["no start", { status: "running" }, "—"],
    ["finished before it started", { status: "success", startedAt: ago(10), finishedAt: ago(20) }, "—"],
    ["running, start in the future", { status: "running", startedAt: ago(-30) }, "—"],
    ["done without a finish", { status: "cancelled", startedAt: ago(60) }, "—"],
    ['finish reads "yesterday"', { status: "success", startedAt: ago(60), finishedAt: "yesterday" }, "—"],
    ["times as seconds since 1970", { status: "success", startedAt: NOW / 1000 - 125, finishedAt: NOW / 1000 - 5 }, "02:00"],
  ])("%s", (_name, raw, expected) => {
    expect(durationText(durationMs(readTask(raw), NOW))).toBe(expected);
  });
});

describe("progress", () => {
  it.each([
    ["a success without progress", { status: "success" }, 100, "100%"],
    ["a success that reported 40", { status: "success", progress: 40 }, 100, "100%"],
    ["running at 64", { status: "running", progress: 64 }, 64, "64%"],
    ["running at 99.6 never reads 100", { status: "running", progress: 99.6 }, 99.6, "99%"],
    ["running at 100", { status: "running", progress: 100 }, 100, "100%"],
    ["-5 is held to 0", { status: "running", progress: -5 }, 0, "0%"],
    ["150 is held to 100", { status: "failed", progress: 150 }, 100, "100%"],
    ['the text "40"', { status: "running", progress: "40" }, null, "—"],
    ["NaN", { status: "running", progress: Number.NaN }, null, "—"],
    ["none", { status: "queued" }, null, "—"],
  ])("%s", (_name, raw, progress, text) => {
    const value = taskProgress(readTask(raw));
    expect(value).toBe(progress);
    expect(progressText(value)).toBe(text);
  });
});

describe("name and message", () => {
  it.each([
    ["the name", { id: "t1", externalId: "run-1", name: "日报" }, "日报"],
    ["else the external id", { id: "t1", externalId: "run-1", name: "" }, "run-1"],
    ["a numeric external id as text", { id: "t1", externalId: 42 }, "42"],
    ["else the id", { id: "t1" }, "t1"],
  ])("display name: %s", (_name, raw, expected) => {
    expect(displayName(readTask(raw))).toBe(expected);
  });

  const started = new Date(NOW - 60_000);
  const startText = `开始于 2026/03/07 11:59:00`;
  it.each([
    ["the trimmed message", { status: "failed", message: "  上游 429 \n" }, "上游 429"],
    ["an object message as its JSON", { status: "running", message: { step: 3 } }, '{"step":3}'],
    ["running with a start", { status: "running", startedAt: started.toISOString() }, startText],
    ["done, start differs from finish", { status: "success", startedAt: started.toISOString(), finishedAt: ago(0) }, startText],
    ["done, start equals finish", { status: "success", startedAt: ago(5), finishedAt: ago(5) }, "任务已完成"],
    ["failed with a start", { status: "failed", startedAt: ago(5) }, "未上报错误信息"],
    ["queued", { status: "queued", startedAt: ago(5) }, "等待执行"],
    ["cancelled without a start", { status: "cancelled", message: "   " }, "任务已取消"],
    ["running with an unreadable start", { status: "running", startedAt: "yesterday" }, "任务执行中"],
    ["an unknown status", { status: "paused" }, "未上报任务信息"],
  ])("message: %s", (_name, raw, expected) => {
    expect(messageText(readTask(raw))).toBe(expected);
  });
});

describe("detail times", () => {
  const start = ago(600);
  const end = ago(60);
  it.each([
    ["running", { status: "running", startedAt: start }, "2026/03/07 11:50:00", "—"],
    ["queued", { status: "queued", startedAt: start }, "—", "—"],
    ["success", { status: "success", startedAt: start, finishedAt: end }, "2026/03/07 11:50:00", "2026/03/07 11:59:00"],
    ["success, start equals finish", { status: "success", startedAt: end, finishedAt: end }, "—", "2026/03/07 11:59:00"],
    ["failed without times", { status: "failed" }, "—", "—"],
  ])("%s", (_name, raw, startText, endText) => {
    const task = readTask(raw);
    expect([startTimeText(task), endTimeText(task)]).toEqual([startText, endText]);
  });
});

describe("malformed task records", () => {
  it.each([
    ["null", null],
    ["a list", [1]],
    ["wrong types", { id: 1, name: ["a"], group: 7, status: 0, progress: "40", startedAt: {}, updatedAt: true }],
    ["dates as numbers", { id: "t", status: "success", startedAt: 1, finishedAt: 2, updatedAt: 3 }],
    ["a 100 KB message", { id: "t", status: "running", message: "长".repeat(100_000) }],
  ])("%s reads into text and derived values", (_name, raw) => {
    const task = readTask(raw);
    const texts = [displayName(task), messageText(task), durationText(durationMs(task, NOW)), progressText(taskProgress(task))];
    for (const text of [...texts, startTimeText(task), endTimeText(task)]) {
      expect(typeof text).toBe("string");
      expect(text).not.toMatch(/undefined|NaN|\[object/);
    }
  });
});
