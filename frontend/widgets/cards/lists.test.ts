import { describe, expect, it } from "vitest";
import { alertRows, statusRows, taskRows } from "./lists";

const NOW = Date.UTC(2026, 2, 10, 6, 0, 0);
const ago = (s: number) => new Date(NOW - s * 1000).toISOString();

describe("statusRows", () => {
  it("reads each item, waiting for the first collection when there is no message", () => {
    expect(
      statusRows(
        {
          items: [
            { id: "c1", status: "ok", label: "官网", message: "200 OK", lastRun: ago(300) },
            { id: "c2", status: "down", label: "API" },
          ],
        },
        NOW,
      ),
    ).toEqual([
      { key: "c1", status: "ok", label: "官网", message: "200 OK", lastRun: "5 分钟前" },
      { key: "c2", status: "down", label: "API", message: undefined, lastRun: "从未" },
    ]);
  });

  it.each([[undefined], [{ items: "x" }], [{ items: [null, 1, "a"] }]])("is empty for %j", (data) => {
    expect(statusRows(data, NOW)).toEqual([]);
  });

  it("fills in what a malformed item lacks", () => {
    expect(statusRows({ items: [{ status: 3, label: null, lastRun: "yesterday" }] }, NOW)).toEqual([
      { key: "0", status: "unknown", label: "", message: undefined, lastRun: "—" },
    ]);
  });
});

describe("taskRows", () => {
  it.each<[string, object, object]>([
    [
      "running with progress",
      { id: "t1", status: "running", name: "构建", progress: 45.6, message: "打包中", updatedAt: ago(60) },
      { icon: "unknown", name: "构建", detail: "46% · 打包中", pillClass: "accent", updated: "1 分钟前" },
    ],
    ["running without progress", { id: "t2", status: "running", externalId: "job-7" }, { name: "job-7", detail: undefined, pillClass: "accent" }],
    ["running with progress as text", { status: "running", name: "x", progress: "45", message: "m" }, { detail: "m" }],
    ["success", { status: "success", name: "x" }, { icon: "success", detail: undefined, pillClass: "ok" }],
    ["failed with a message", { status: "failed", name: "x", message: "超时" }, { icon: "failed", detail: "超时", pillClass: "down" }],
    ["queued", { status: "queued", name: "x" }, { icon: "queued", pillClass: "" }],
    ["a status key from the prototype", { status: "constructor", name: "x" }, { pillClass: "" }],
  ])("%s", (_, task, expected) => {
    expect(taskRows({ tasks: [task] }, NOW)[0]).toMatchObject(expected);
  });

  it.each([[undefined], [{ tasks: {} }]])("is empty for %j", (data) => {
    expect(taskRows(data, NOW)).toEqual([]);
  });
});

describe("alertRows", () => {
  it.each<[string, object, string]>([
    ["resolved, even when critical", { status: "resolved", severity: "critical" }, "ok"],
    ["critical", { status: "firing", severity: "critical" }, "down"],
    ["warning", { status: "firing", severity: "warning" }, "warn"],
    ["no severity", { status: "acked" }, "warn"],
  ])("%s", (_, alert, tone) => {
    expect(alertRows({ alerts: [{ id: "a", title: "t", ...alert }] }, NOW)[0].tone).toBe(tone);
  });

  it("reads title, message and time; is empty without alerts", () => {
    expect(alertRows({ alerts: [{ id: "a1", title: "CPU 过高", message: "92%", updatedAt: ago(7200) }] }, NOW)[0]).toEqual({
      key: "a1",
      tone: "warn",
      title: "CPU 过高",
      message: "92%",
      updated: "2 小时前",
    });
    expect(alertRows({ alerts: null }, NOW)).toEqual([]);
  });
});
