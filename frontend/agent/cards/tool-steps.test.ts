import { describe, expect, it } from "vitest";
import type { ToolRecord } from "../types";
import { stepDetails } from "./tool-details";
import { stepPreview, type PreviewInput } from "./tool-preview";
import { stepState, toolSummary } from "./tool-summary";

const preview = (p: Partial<PreviewInput>) => stepPreview({ name: "read", result: "", state: "done", seenWhileRunning: "", ...p });
const lines = (n: number, prefix = "line") => Array.from({ length: n }, (_, i) => `${prefix}${i + 1}`).join("\n");

describe("the folded preview of a step", () => {
  it.each([
    // command tools: the last 4 lines of the trimmed output, of those the last 800 characters
    ["five lines then blank lines show the second to the fifth", { name: "bash", result: lines(5) + "\n\n  \n\n" }, "line2\nline3\nline4\nline5"],
    ["fewer than four lines show whole", { name: "tv_server_exec", result: "a\nb" }, "a\nb"],
    ["CR LF line ends are read as lines", { name: "bash", result: "1\r\n2\r\n3\r\n4\r\n5\r\n" }, "2\n3\n4\n5"],
    ["a long last line keeps its last 800 characters", { name: "bash", result: "x\n" + "a".repeat(1000) + "b" }, "a".repeat(799) + "b"],
    ["no output yet while live", { name: "bash", result: "", state: "live" as const }, "等待命令输出…"],
    ["blank lines only while live", { name: "bash", result: "\n\n   \n", state: "live" as const }, "等待命令输出…"],
    ["no output once done", { name: "bash", result: "  \n" }, "无输出"],
    ["no output when interrupted", { name: "bash", result: "", state: "interrupted" as const }, "无输出"],
    // other tools
    ["running: the last 1400 characters", { result: "h" + "r".repeat(1400), state: "live" as const }, "r".repeat(1400)],
    ["running with nothing yet: no block", { result: "", state: "live" as const }, null],
    ["failed: the first 130 characters", { result: "e".repeat(130) + "tail", state: "failed" as const }, "e".repeat(130)],
    ["done without progress seen: no block", { result: "final" }, null],
    ["done after progress: the last 240 of the final result", { result: "f" + "z".repeat(240), seenWhileRunning: "50%" }, "z".repeat(240)],
    ["done after progress with an empty result: the last 240 seen", { result: "", seenWhileRunning: "p" + "q".repeat(240) }, "q".repeat(240)],
    ["a cut never splits a surrogate pair", { result: "🔥" + "a".repeat(1399), state: "live" as const }, "a".repeat(1399)],
  ])("%s", (_, input, expected) => {
    expect(preview(input)).toBe(expected);
  });

  // A quadratic trim over the long blank run would not finish within the test's time-out.
  it("reads a megabyte of output and a megabyte of blanks", () => {
    const big = "0123456789abcdef\n".repeat(64 * 1024);
    expect(preview({ name: "bash", result: big })).toBe(Array(4).fill("0123456789abcdef").join("\n"));
    const blanks = " ".repeat(1 << 20) + "x" + " \n".repeat(1 << 18);
    expect(preview({ name: "bash", result: blanks })).toBe(" ".repeat(799) + "x");
  });
});

describe("the one-line summary of a call", () => {
  it.each([
    ["no arguments", "bash", undefined, ""],
    ["arguments that are not an object", "bash", ["ls"], ""],
    ["a delivery ticket's title first", "tv_delivery", { ticket: { title: "登录失败" }, repo: { name: "web" }, op: "ticket" }, "登录失败"],
    ["then a delivery repo's name", "tv_delivery", { repo: { name: "web" }, op: "link" }, "web"],
    ["then the delivery op", "tv_delivery", { op: "list" }, "list"],
    ["a command as it is", "tv_server_exec", { command: "df -h", server_id: "s1" }, "df -h"],
    ["a command that is not text", "bash", { command: 42 }, "42"],
    ["a widget: title and type", "tv_upsert_widget", { title: "QPS", type: "line" }, "QPS · line"],
    ["a widget with missing values", "tv_upsert_widget", { type: "line" }, " · line"],
    ["a collector with its period", "tv_upsert_collector", { name: "cpu", type: "ssh", interval_sec: 60 }, "cpu · ssh · 每 60s"],
    ["a collector without a period: 300 s", "tv_upsert_collector", { name: "cpu", type: "ssh" }, "cpu · ssh · 每 300s"],
    ["a resource: kind and name", "tv_upsert_resource", { kind: "db", name: "main" }, "db · main"],
    ["a project: its name", "tv_upsert_project", { name: "商城", id: "p1" }, "商城"],
    ["a path before a pattern", "grep", { pattern: "err", path: "/var/log" }, "/var/log"],
    ["a pattern before a url", "find", { pattern: "*.ts", url: "x" }, "*.ts"],
    ["a url", "fetch", { url: "https://example.com" }, "https://example.com"],
    ["the first non-empty name-like value", "tv_query_metrics", { name: "", title: "", metric: "cpu" }, "cpu"],
    ["the local server reads as this machine", "tv_server_discover", { server_id: "local" }, "本机"],
    ["another server by its id", "tv_server_discover", { server_id: "s-9" }, "s-9"],
    ["nothing usable", "tv_overview", { limit: 5 }, ""],
  ])("%s", (_, name, args, expected) => {
    expect(toolSummary(name, args)).toBe(expected);
  });
});

describe("a step's state and its unfolded details", () => {
  const tool = (t: Partial<ToolRecord>): ToolRecord => ({ callId: "c", name: "bash", result: "", status: "done", isError: false, ...t });

  it.each([
    ["an error flag fails even a done step", tool({ isError: true }), true, "failed"],
    ["an error status fails", tool({ status: "error" }), true, "failed"],
    ["running in a live group", tool({ status: "running" }), true, "live"],
    ["running in a group no longer live", tool({ status: "running" }), false, "interrupted"],
    ["an unknown status counts as done", tool({ status: "queued" }), false, "done"],
  ])("%s", (_, t, live, expected) => {
    expect(stepState(t, live)).toBe(expected);
  });

  it.each([
    [
      "a command alone shows bare under 命令",
      tool({ args: { command: "uptime" }, result: "up 3 days" }),
      "done",
      [
        ["命令", "uptime"],
        ["输出", "up 3 days"],
      ],
    ],
    [
      "a command with more arguments shows them as JSON",
      tool({ args: { command: "ls", timeout: 5 } }),
      "done",
      [["参数", '{\n  "command": "ls",\n  "timeout": 5\n}']],
    ],
    ["another tool's arguments as JSON", tool({ name: "read", args: { path: "/etc/hosts" } }), "done", [["参数", '{\n  "path": "/etc/hosts"\n}']]],
    ["a failure's result is its reason", tool({ name: "read", result: "ENOENT" }), "failed", [["失败原因", "ENOENT"]]],
    ["no arguments and no result: nothing", tool({ args: {} }), "done", []],
  ] as const)("%s", (_, t, state, expected) => {
    expect(stepDetails(t, state).map((s) => [s.heading, s.text])).toEqual(expected);
  });
});
