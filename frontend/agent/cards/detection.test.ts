import { describe, expect, it } from "vitest";
import type { ConversationItem, ToolRecord } from "../types";
import { filterCounts, findContainers, visibleContainers, type Container } from "./containers";
import { readTicket, ticketHref } from "./ticket";

const step = (id: string, tool: Partial<ToolRecord>): ConversationItem => ({
  id,
  role: "tool",
  text: "",
  tool: { callId: id, name: "tv_docker_scan", result: "", status: "done", isError: false, ...tool },
});
const scan = (containers: unknown) => JSON.stringify({ containers });
const box = (name: string, state = "running", status = "Up 2 hours"): Container => ({ name, state, status, image: "nginx", ports: "" });

describe("container scan detection", () => {
  const good = scan([{ name: "web", state: "running", status: "Up", image: "nginx:1", ports: "80/tcp" }]);
  it.each([
    ["a scan result gives its rows", [step("a", { result: good })], ["web"]],
    [
      "the last readable scan wins",
      [step("a", { result: good }), step("b", { name: "tv_server_discover", result: scan([{ name: "db", state: "exited" }]) })],
      ["db"],
    ],
    ["a running scan's progress text is passed over", [step("a", { result: good }), step("b", { status: "running", result: "正在扫描 3/7…" })], ["web"]],
    ["JSON that is not an object is passed over", [step("a", { result: good }), step("b", { result: "[1,2]" })], ["web"]],
    [
      "a container without a name spoils that scan",
      [step("a", { result: good }), step("b", { result: scan([{ name: "x", state: "running" }, { state: "running" }]) })],
      ["web"],
    ],
    ["a container whose state is not text spoils that scan", [step("a", { result: scan([{ name: "x", state: 1 }]) })], null],
    ["a null entry spoils that scan", [step("a", { result: scan([null]) })], null],
    ["containers that are not a list", [step("a", { result: JSON.stringify({ containers: { web: {} } }) })], null],
    ["another tool's JSON is not a scan", [step("a", { name: "tv_overview", result: good })], null],
    ["a result of blank lines", [step("a", { result: "\n\n   \n" })], null],
    ["truncated JSON", [step("a", { result: good.slice(0, -3) })], null],
    ["an empty scan is an empty inventory", [step("a", { result: scan([]) })], []],
  ])("%s", (_, items, names) => {
    expect(findContainers(items)?.map((c) => c.name) ?? null).toEqual(names);
  });

  it("reads missing texts as empty and leaves extra fields out", () => {
    expect(findContainers([step("a", { result: scan([{ name: "w", state: "running", status: 3, extra: true }]) })])).toEqual([
      { name: "w", state: "running", status: "", image: "", ports: "" },
    ]);
  });

  it("reads a one-megabyte scan, and passes over a megabyte of plain text", () => {
    const many = Array.from({ length: 6000 }, (_, i) => ({ name: `c${i}`, state: "running", status: "Up ".padEnd(120, "."), image: "img", ports: "" }));
    const result = scan(many);
    expect(result.length).toBeGreaterThan(1_000_000);
    expect(findContainers([step("a", { result })])).toHaveLength(6000);
    expect(findContainers([step("a", { result: "x".repeat(1 << 20) })])).toBeNull();
  });
});

describe("the inventory's filters, search and order", () => {
  const rows = [
    box("api"),
    box("cache", "exited", "Exited (0)"),
    box("worker", "running", "Up 1 hour (unhealthy)"),
    box("db", "restarting", "Restarting"),
    box("Web-Front"),
  ];

  it("counts an unhealthy running container under both 运行 and 异常", () => {
    expect(filterCounts(rows)).toEqual({ all: 5, running: 3, abnormal: 2, exited: 1 });
  });

  it.each([
    ["all, abnormal first, else in the given order", "all", "", ["worker", "db", "api", "cache", "Web-Front"]],
    ["running", "running", "", ["worker", "api", "Web-Front"]],
    ["abnormal", "abnormal", "", ["worker", "db"]],
    ["exited", "exited", "", ["cache"]],
    ["a query with 5 containers is ignored (no search field)", "all", "zzz", ["worker", "db", "api", "cache", "Web-Front"]],
  ] as const)("%s", (_, filter, query, names) => {
    expect(visibleContainers(rows, filter, query).map((c) => c.name)).toEqual(names);
  });

  it("searches lower-cased, trimmed names once there are more than six", () => {
    const seven = [...rows, box("web-back"), box("queue")];
    expect(visibleContainers(seven, "all", "  WEB ").map((c) => c.name)).toEqual(["Web-Front", "web-back"]);
    expect(visibleContainers(seven, "exited", "web")).toEqual([]);
  });
});

describe("fault ticket detection", () => {
  const delivery = (result: unknown, t: Partial<ToolRecord> = {}): ToolRecord => ({
    callId: "d",
    name: "tv_delivery",
    result: typeof result === "string" ? result : JSON.stringify(result),
    status: "done",
    isError: false,
    ...t,
  });
  const ticket = { ticketId: "t-1", projectId: "p-1", title: "支付超时", prompt: "修复支付回调超时" };

  it.each([
    ["a filed ticket", delivery(ticket), "t-1"],
    ["without a prompt", delivery({ ...ticket, prompt: undefined }), null],
    ["a prompt that is not text", delivery({ ...ticket, prompt: ["x"] }), null],
    ["without a ticket id", delivery({ ...ticket, ticketId: "" }), null],
    ["without a project id", delivery({ ...ticket, projectId: null }), null],
    ["a failed call", delivery(ticket, { isError: true }), null],
    ["a call still running", delivery(ticket, { status: "running" }), null],
    ["an error status", delivery(ticket, { status: "error" }), null],
    ["another tool", delivery(ticket, { name: "tv_tasks" }), null],
    ["a result that is not JSON", delivery("工单已创建"), null],
    ["a result of blank lines", delivery("\n \n"), null],
    ["a list", delivery([ticket]), null],
  ])("%s", (_, tool, id) => {
    expect(readTicket(tool)?.ticketId ?? null).toBe(id);
  });

  it("reads a missing title as empty and encodes both ids into the delivery route", () => {
    const t = readTicket(delivery({ ticketId: "a/b?c", projectId: "../p#1", prompt: "" }))!;
    expect(t.title).toBe("");
    expect(ticketHref(t)).toBe("/projects/..%2Fp%231/delivery?ticket=a%2Fb%3Fc");
  });
});
