import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { reportCommand, reportEndpoint, shellWord } from "./report-command";
import { filterTasks, groupsOf, moreLabel, NO_FILTERS, type TaskFilters, type TaskOrder } from "./task-filter";
import { readTask } from "./task-view";

const NOW = Date.UTC(2026, 2, 7, 4, 0, 0);
const ago = (s: number) => new Date(NOW - s * 1000).toISOString();

// id, status, started (s ago), finished (s ago), updated (s ago), group
const TASKS = (
  [
    ["done-old", "success", 5000, 4000, 4000, "skill"],
    ["run-short", "running", 60, undefined, 30, "skill"],
    ["queued", "queued", undefined, undefined, 10, "report"],
    ["failed-long", "failed", 9000, 100, 100, "skill"],
    ["run-long", "running", 7200, undefined, 500, "report"],
    ["odd", "paused", undefined, undefined, 20, ""],
    ["stale", "success", 10 * 86_400, 9 * 86_400, 9 * 86_400, "skill"],
  ] as const
).map(([id, status, s, f, u, group]) =>
  readTask({ id, name: id.toUpperCase(), status, group, startedAt: s && ago(s), finishedAt: f && ago(f), updatedAt: ago(u) }),
);

const ids = (filters: Partial<TaskFilters>, order: TaskOrder = "active") =>
  filterTasks(TASKS, { ...NO_FILTERS, ...filters }, order, NOW).tasks.map((t) => t.id);

describe("order", () => {
  it.each<[TaskOrder, string[]]>([
    ["active", ["run-short", "run-long", "queued", "odd", "failed-long", "done-old", "stale"]],
    ["recent", ["queued", "odd", "run-short", "failed-long", "run-long", "done-old", "stale"]],
    // durations: stale 1 day, failed-long 8,900 s, run-long 7,200 s, done-old 1,000 s, run-short 60 s; then by update
    ["duration", ["stale", "failed-long", "run-long", "done-old", "run-short", "queued", "odd"]],
  ])("%s", (order, expected) => {
    expect(ids({}, order)).toEqual(expected);
  });

  it("breaks ties by the newest update, an unreadable one last", () => {
    const tied = ["a", "b", "c"].map((id, i) => readTask({ id, status: "success", updatedAt: i === 1 ? "yesterday" : ago(100 - i) }));
    expect(filterTasks(tied, NO_FILTERS, "active", NOW).tasks.map((t) => t.id)).toEqual(["c", "a", "b"]);
  });
});

describe("filters and counts", () => {
  it("counts the kept tasks before the status filter applies", () => {
    const { tasks, counts } = filterTasks(TASKS, { ...NO_FILTERS, status: "failed", days: 7 }, "active", NOW);
    expect(tasks.map((t) => t.id)).toEqual(["failed-long"]);
    // "odd" counts towards all only; "stale" is older than 7 days
    expect(counts).toEqual({ all: 6, running: 2, queued: 1, success: 1, failed: 1, cancelled: 0 });
  });

  it.each([
    ["group", { group: "report" }, ["run-long", "queued"]],
    ["search on the name, any case", { search: "  RUN-L " }, ["run-long"]],
    ["search on the group", { search: "repo" }, ["run-long", "queued"]],
    ["search with no match", { search: "zzz" }, []],
    ["last 24 hours", { days: 1 }, ["run-short", "run-long", "queued", "odd", "failed-long", "done-old"]],
  ])("%s", (_name, filters, expected) => {
    expect(ids(filters)).toEqual(expected);
  });

  it("drops a task whose update time cannot be read once a time filter is set", () => {
    const tasks = [readTask({ id: "x", status: "success", updatedAt: "yesterday" })];
    expect(filterTasks(tasks, NO_FILTERS, "active", NOW).tasks).toHaveLength(1);
    expect(filterTasks(tasks, { ...NO_FILTERS, days: 30 }, "active", NOW).tasks).toHaveLength(0);
  });

  it("lists the groups in order of first appearance, without the empty one", () => {
    expect(groupsOf(TASKS)).toEqual(["skill", "report"]);
  });
});

describe("paging", () => {
  it.each([
    [45, 20, "加载更多（还有 25 条）"],
    [45, 40, "加载更多（还有 5 条）"],
    [45, 60, null],
    [20, 20, null],
  ])("%i tasks with %i shown", (total, visible, expected) => {
    expect(moreLabel(total, visible)).toBe(expected);
  });
});

/** The words bash reads from the command, with curl replaced by printing each argument. */
function shellWords(command: string, env: Record<string, string> = {}): string[] {
  const out = execFileSync("bash", ["-c", command.replace(/^curl /, "printf '%s\\n' ")], { env: { PATH: process.env.PATH ?? "", ...env } });
  return out.toString("utf8").split("\n").slice(0, -1);
}

describe("report command", () => {
  const body = '{"externalId":"run-001","name":"日报生成","group":"skill","status":"running","progress":40,"message":"正在整理数据"}';

  it.each([
    ["https://tv.example.com/api/ingest/p1", "https://tv.example.com/api/ingest/p1/tasks"],
    ["https://tv.example.com/api/ingest/p1/", "https://tv.example.com/api/ingest/p1/tasks"],
    [" https://tv.example.com/x// ", "https://tv.example.com/x/tasks"],
  ])("posts to %s as %s", (address, endpoint) => {
    expect(reportEndpoint(address)).toBe(endpoint);
  });

  it("shows the key as a shell variable, one option per line", () => {
    const command = reportCommand("https://tv.example.com/api/ingest/p1");
    expect(command.split("\n")).toHaveLength(4);
    expect(command).not.toContain("tvk_");
    expect(shellWords(command, { TERVALA_INGEST_TOKEN: "tvk_env" })).toEqual([
      "-X",
      "POST",
      "https://tv.example.com/api/ingest/p1/tasks",
      "-H",
      "Authorization: Bearer tvk_env",
      "-H",
      "Content-Type: application/json",
      "-d",
      body,
    ]);
  });

  it.each([
    ["a plain key", "tvk_abc123"],
    ["a key with a quote", "tvk_a'b"],
    ["a key with a command substitution", "tvk_$(touch pwned)`touch pwned2`"],
    ["a key with a variable and a backslash", "tvk_$HOME\\n"],
  ])("copies %s on one line, read back by the shell unchanged and running nothing", (_name, key) => {
    const dir = mkdtempSync(join(tmpdir(), "tv-cmd-"));
    const command = reportCommand("https://tv.example.com/a'b/", key);
    expect(command).not.toMatch(/\n/);
    if (!key.includes("\\")) expect(command).not.toContain("\\");
    const words = execFileSync("bash", ["-c", command.replace(/^curl /, "printf '%s\\n' ")], { cwd: dir })
      .toString("utf8")
      .split("\n");
    expect(words.slice(0, 5)).toEqual(["-X", "POST", "https://tv.example.com/a'b/tasks", "-H", "Authorization: Bearer " + key]);
    expect(readdirSync(dir)).toEqual([]);
  });

  it("quotes a word so that the shell gives it back as it was", () => {
    const word = `it's $(x) "y" \`z\``;
    expect(shellWords("curl " + shellWord(word))).toEqual([word]);
  });
});
