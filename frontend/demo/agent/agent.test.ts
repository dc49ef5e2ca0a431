import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createDemoBackend, type DemoBackend, type DemoEvent } from "../backend";
import { NOW, utc8Hour } from "../test-backend";
import { streamPathOf } from "./agent";
import { ruleFor } from "./scripts";
import * as T from "./script-texts";

// The scripted Agent under fake time: what each rule publishes, in what order and when, and what a
// stop or a second prompt does to it.

interface Session {
  id: string;
  events: DemoEvent[];
  /** The busy flags published, in order. */
  statuses: () => boolean[];
  items: () => Record<string, unknown>[];
}

let backend: DemoBackend;

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(NOW * 1000);
  backend = createDemoBackend({ clock: () => Date.now(), latency: () => 0, hourOf: utc8Hour });
});

afterEach(() => {
  vi.useRealTimers();
});

/** A request answered at once: its zero latency is a timer too. */
async function send(method: string, path: string, body?: unknown): Promise<Record<string, unknown>> {
  const answer = backend.request(method, path, body);
  await vi.advanceTimersByTimeAsync(0);
  return (await answer) as Record<string, unknown>;
}

async function open(projectId = ""): Promise<Session> {
  const { id } = (await send("POST", "/api/agent/sessions", { projectId })) as { id: string };
  const events: DemoEvent[] = [];
  backend.subscribe(streamPathOf(id), (e) => events.push(e));
  return {
    id,
    events,
    statuses: () => events.filter((e) => e.type === "status").map((e) => (e.data as { busy: boolean }).busy),
    items: () => events.filter((e) => e.type === "item").map((e) => e.data as Record<string, unknown>),
  };
}

const prompt = (s: Session, text: string) => send("POST", `/api/agent/sessions/${s.id}/prompt`, { text });
const read = (s: Session, query = "?turns=6") =>
  send("GET", `/api/agent/sessions/${s.id}${query}`) as Promise<{
    session: { items: Record<string, unknown>[]; title: string };
    busy: boolean;
    hasMore: boolean;
  }>;
const tools = (s: Session) =>
  s
    .items()
    .filter((i) => i.role === "tool")
    .map((i) => i.tool as { name: string; status: string; result: string; args: Record<string, unknown> });
const doneTools = (s: Session) =>
  tools(s)
    .filter((t) => t.status === "done")
    .map((t) => t.name);
const lastText = (s: Session, role = "assistant") =>
  s
    .items()
    .filter((i) => i.role === role)
    .at(-1)?.text;
const finish = () => vi.advanceTimersByTimeAsync(60_000);

describe("the reply rules", () => {
  it.each([
    ["把这个故障交给  codex", "ticket"],
    ["生成工单", "ticket"],
    ["扫描本机 Docker，列出运行状态", "query"],
    ["查看服务器负载", "query"],
    ["分析近 24 小时流量", "query"],
    ["接入 CloudFlare 站点", "onboarding"],
    ["配置短链监控", "onboarding"],
    ["你好", "onboarding"],
  ])("%s → %s (first prompt)", (text, rule) => {
    expect(ruleFor(text, false)).toBe(rule);
  });

  it.each([
    ["你好", "demo"],
    ["用 wrangler 登录", "onboarding"],
  ])("%s → %s once the onboarding has asked", (text, rule) => {
    expect(ruleFor(text, true)).toBe(rule);
  });
});

describe("streaming a reply", () => {
  it("adds an empty item, sends deltas of up to six characters every 70 ms with offsets, then the whole item", async () => {
    const s = await open();
    await prompt(s, "查询一下");
    await vi.advanceTimersByTimeAsync(400);
    const first = s.items().at(-1);
    expect(first).toMatchObject({ role: "thinking", text: "" });
    await vi.advanceTimersByTimeAsync(69);
    expect(s.events.some((e) => e.type === "delta")).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(s.events.filter((e) => e.type === "delta")).toHaveLength(1);
    await finish();
    const streamed = new Map<string, string>();
    for (const e of s.events.filter((e) => e.type === "delta")) {
      const d = e.data as { id: string; text: string; offset: number };
      const held = streamed.get(d.id) ?? "";
      expect(d.offset).toBe(held.length);
      expect([...d.text].length).toBeLessThanOrEqual(6);
      streamed.set(d.id, held + d.text);
    }
    const last = new Map(s.items().map((i) => [i.id as string, i.text]));
    expect([...streamed.entries()]).toEqual([...streamed.keys()].map((id) => [id, last.get(id)]));
    expect([...streamed.values()]).toEqual([T.QUERY_PLAN, T.QUERY_DONE]);
    expect(s.statuses()).toEqual([true, false]);
  });

  it("lets a read during the stream see the text so far", async () => {
    const s = await open();
    await prompt(s, "查询一下");
    await vi.advanceTimersByTimeAsync(400 + 70 * 3);
    const { session, busy } = await read(s);
    expect(busy).toBe(true);
    expect(session.items.at(-1)).toMatchObject({ role: "thinking", text: [...T.QUERY_PLAN].slice(0, 18).join("") });
  });
});

describe("the onboarding", () => {
  it("asks its question and stays busy until it is answered; the answer runs the follow-up once", async () => {
    const s = await open();
    await prompt(s, "你好");
    await finish();
    expect(doneTools(s)).toEqual(["tv_overview", "bash", "bash"]);
    const link = s.items().find((i) => i.role === "link")?.link;
    expect(link).toMatchObject({ title: "登录 Cloudflare", provider: "cloudflare", relay: true, done: false });
    const ask = s.items().find((i) => i.role === "ask") as { id: string; ask: { requestId: string; questions: { id: string; multi: boolean }[] } };
    expect(ask.id).toBe(ask.ask.requestId);
    expect(ask.ask.requestId).toMatch(/^ask_demo_\d+$/);
    expect(ask.ask.questions).toMatchObject([{ id: "q1", multi: true }]);
    // the question stays answerable: the task is still running
    expect(s.statuses()).toEqual([true]);
    expect((await read(s)).busy).toBe(true);

    expect(await send("POST", `/api/agent/sessions/${s.id}/relay`, { url: "http://localhost:8976/oauth/callback?code=x" })).toEqual({
      result: "HTTP 200 Successfully logged in.",
    });
    const answer = { q1: ["docs.example.com", "go.example.com"] };
    await send("POST", `/api/agent/sessions/${s.id}/answer`, { requestId: ask.ask.requestId, answer });
    await send("POST", `/api/agent/sessions/${s.id}/answer`, { requestId: ask.ask.requestId, answer });
    await finish();
    expect(
      s
        .items()
        .filter((i) => i.id === ask.id)
        .at(-1),
    ).toMatchObject({ ask: { answered: true, answer } });
    expect(doneTools(s).slice(3)).toEqual(["tv_upsert_resource", "bash", "tv_upsert_collector", "tv_upsert_widget"]);
    expect(lastText(s)).toContain("docs.example.com、go.example.com");
    expect(s.statuses()).toEqual([true, true, false]);
    // the follow-up adds nothing to the sample data
    expect((await send("GET", "/api/projects")) as unknown as unknown[]).toHaveLength(4);

    s.events.length = 0;
    await prompt(s, "你好");
    await finish();
    expect(lastText(s)).toBe(T.DEMO_LINE);
  });

  it("takes the first site when the answer names none", async () => {
    const s = await open();
    await prompt(s, "cf");
    await finish();
    const ask = s.items().find((i) => i.role === "ask") as { id: string };
    await send("POST", `/api/agent/sessions/${s.id}/answer`, { requestId: ask.id, answer: { q1: [] } });
    await finish();
    expect(lastText(s)).toContain(T.SITES[0].label);
  });
});

describe("the queries", () => {
  it("scans Docker with its progress and summarises the seven containers", async () => {
    const s = await open();
    await prompt(s, "扫描本机 Docker，列出运行状态和异常容器，只汇报结果，不接入项目。");
    await finish();
    expect(lastText(s, "thinking")).toBe(T.DOCKER_PLAN);
    const scan = tools(s).filter((t) => t.name === "tv_docker_scan");
    expect(scan.map((t) => t.status)).toEqual(["running", "done"]);
    expect(s.events.find((e) => e.type === "tool_progress")?.data).toMatchObject({ text: "正在读取容器运行状态…" });
    const { containers } = JSON.parse(scan[1].result) as { containers: { state: string; status: string; ports: string }[] };
    expect(scan[1].result).toContain('\n  "containers"');
    expect(containers).toHaveLength(7);
    expect(containers.filter((c) => c.state === "exited")).toHaveLength(1);
    expect(containers.filter((c) => c.status.includes("unhealthy"))).toHaveLength(1);
    expect(containers.filter((c) => c.ports !== "").map((c) => containers.indexOf(c))).toEqual([0]);
    expect(lastText(s)).toBe(T.DOCKER_SUMMARY);
    expect(s.statuses()).toEqual([true, false]);
  });

  it("reads the load over 2400 ms before the overview", async () => {
    const s = await open();
    await prompt(s, "查看服务器负载");
    await finish();
    expect(doneTools(s)).toEqual(["tv_server_exec", "tv_overview"]);
    expect(tools(s)[0].args).toEqual({ server_id: "local", command: T.LOAD_COMMAND });
    expect(lastText(s)).toBe("查询完成。当前使用演示数据。");
  });

  it("stops after a scan that was aborted, without the summary", async () => {
    const s = await open();
    await prompt(s, "扫描容器");
    await vi.advanceTimersByTimeAsync(400 + 70 * 10 + 100); // in the scan
    expect(tools(s).map((t) => t.status)).toEqual(["running"]);
    await send("POST", `/api/agent/sessions/${s.id}/abort`, {});
    expect(s.statuses()).toEqual([true, false]);
    await finish();
    expect(doneTools(s)).toEqual(["tv_docker_scan"]);
    expect(lastText(s)).toBeUndefined();
    expect(s.statuses()).toEqual([true, false]);
  });
});

describe("a ticket", () => {
  it("files one for the project's first alert, linked to the last successful release before it", async () => {
    const s = await open();
    await prompt(s, "把这个告警生成工单交给 Codex");
    await finish();
    const tool = tools(s).find((t) => t.name === "tv_delivery");
    expect(tool?.status).toBe("done");
    expect(tool?.args).toMatchObject({ op: "issue", ticket: { alertId: "alt_skill_build", repoId: "repo_skill_api" } });
    const result = JSON.parse(tool?.result ?? "") as { ticketId: string; projectId: string; prompt: string; title: string };
    expect(result.projectId).toBe("prj_skills");
    const desk = (await send("GET", "/api/projects/prj_skills/delivery")) as { tickets: { id: string; deploymentId: string }[] };
    expect(desk.tickets[0]).toMatchObject({ id: result.ticketId, deploymentId: "rel_2" });
    expect(result.prompt).toContain("e27d9c4b1a0f8e6d5c3b2a1f0e9d8c7b6a5f4e3d v1.8.2");
    expect(lastText(s)).toBe(T.TICKET_LINE);
  });

  it("says so when the session's project has no alert", async () => {
    const s = await open("prj_brand");
    await prompt(s, "工单");
    await finish();
    expect(tools(s)).toEqual([]);
    expect(lastText(s)).toBe(T.NO_ALERT_LINE);
  });
});

describe("stopping", () => {
  // Moments within each script: before its first step, in a stream, in a tool, while waiting.
  it.each([
    ["你好", [100, 450, 1200, 2800, 3500, 5000, 30_000]],
    ["扫描本机 Docker", [100, 450, 900, 1300, 1500, 30_000]],
    ["查看服务器负载", [100, 450, 1500, 3500, 4500]],
    ["生成工单", [100, 450, 600]],
  ])("after %s at %s ms ends busy and publishes nothing that sets it again", async (text, moments) => {
    for (const ms of moments) {
      const s = await open();
      await prompt(s, text);
      await vi.advanceTimersByTimeAsync(ms);
      await send("POST", `/api/agent/sessions/${s.id}/abort`, {});
      const at = s.events.length;
      expect(s.statuses().at(-1)).toBe(false);
      await finish();
      const after = s.events.slice(at);
      // a delta, a running tool or a busy status would show the stopped session busy again
      expect(after.filter((e) => e.type === "delta" || e.type === "status")).toEqual([]);
      expect(after.filter((e) => e.type === "item" && (e.data as { tool?: { status: string } }).tool?.status === "running")).toEqual([]);
      expect((await read(s)).busy).toBe(false);
    }
  });

  it("drops the question it waited on: a late answer runs no follow-up", async () => {
    const s = await open();
    await prompt(s, "你好");
    await finish();
    const ask = s.items().find((i) => i.role === "ask") as { id: string };
    await send("POST", `/api/agent/sessions/${s.id}/abort`, {});
    await send("POST", `/api/agent/sessions/${s.id}/answer`, { requestId: ask.id, answer: { q1: ["x"] } });
    await finish();
    expect(doneTools(s)).toEqual(["tv_overview", "bash", "bash"]);
    expect(s.statuses()).toEqual([true, false]);
  });
});

describe("two prompts at once", () => {
  it("keeps the session busy until the last script ends, and both run to their end", async () => {
    const s = await open();
    await prompt(s, "查询一下"); // about 1.6 s
    await vi.advanceTimersByTimeAsync(100);
    await prompt(s, "查看服务器负载"); // about 4 s
    await vi.advanceTimersByTimeAsync(3000);
    expect(lastText(s)).toBe(T.QUERY_DONE);
    expect(doneTools(s)).toEqual(["tv_overview"]);
    expect(s.statuses()).toEqual([true, true]);
    expect((await read(s)).busy).toBe(true);
    await finish();
    expect(doneTools(s)).toEqual(["tv_overview", "tv_server_exec", "tv_overview"]);
    expect(s.items().filter((i) => i.role === "assistant" && i.text === T.QUERY_DONE)).toHaveLength(2);
    expect(s.statuses()).toEqual([true, true, false]);
  });

  it("an abort stops both", async () => {
    const s = await open();
    await prompt(s, "扫描容器");
    await prompt(s, "查看服务器负载");
    await vi.advanceTimersByTimeAsync(500);
    await send("POST", `/api/agent/sessions/${s.id}/abort`, {});
    await finish();
    expect(s.items().filter((i) => i.role === "assistant")).toEqual([]);
    expect(s.statuses()).toEqual([true, true, false]);
  });

  it("runs each session's scripts apart", async () => {
    const a = await open();
    const b = await open();
    await prompt(a, "扫描容器");
    await prompt(b, "你好");
    await vi.advanceTimersByTimeAsync(500);
    await send("POST", `/api/agent/sessions/${a.id}/abort`, {});
    await finish();
    expect(a.statuses()).toEqual([true, false]);
    expect(b.items().some((i) => i.role === "ask")).toBe(true);
    expect(b.statuses()).toEqual([true]);
  });
});
