import { mkdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, beforeEach, describe, expect, test } from "vitest";
import { seriousViolations } from "./axe";
import { browserAndApp } from "./browser-and-app";
import { startFixtureServer, type FixtureServer, type SeenRequest } from "./fixtures/tervala-server";

const shots = fileURLToPath(new URL("../test-results/", import.meta.url));
const suite = browserAndApp();
let tervala: FixtureServer;

interface Item {
  id: string;
  role: string;
  text: string;
  at?: string;
  tool?: Record<string, unknown>;
}

/** The Agent as the fixture server plays it: two sessions, one long enough for earlier records. */
function agentModel() {
  const at = (minute: number) => new Date(Date.UTC(2026, 11, 22, 9, minute)).toISOString();
  const long: Item[] = [];
  for (let n = 1; n <= 15; n++) {
    long.push({ id: `q${n}`, role: "user", text: `第 ${n} 个问题：磁盘和负载怎么样？`, at: at(n) });
    long.push({ id: `a${n}`, role: "assistant", text: `第 ${n} 个回答。\n` + "各项指标都在正常范围内，继续观察。\n".repeat(4), at: at(n) });
  }
  const sessions = [
    { id: "s2", projectId: "", title: "负载巡检", updatedAt: at(50), items: 2, turns: 1 },
    { id: "s1", projectId: "", title: "磁盘排查", updatedAt: at(40), items: long.length, turns: 15 },
  ];
  const items: Record<string, Item[]> = {
    s1: long,
    s2: [
      { id: "u1", role: "user", text: "负载怎么样", at: at(49) },
      { id: "r1", role: "assistant", text: "负载正常。", at: at(49) },
      { id: "u1b", role: "user", text: "列出各节点", at: at(49) },
      {
        id: "r1b",
        role: "assistant",
        text: "两台节点都在线：\n\n| 节点 | 负载 | 状态 |\n|---|---|---|\n| web-1 | 0.42 | 正常 |\n| web-2 | 1.87 | **偏高** |\n\n查看命令：`uptime`，原样的 <b>标签</b> 只显示为文字。",
        at: at(49),
      },
    ],
  };
  const read = (id: string, path: string) => {
    const list = items[id] ?? [];
    const before = new URL(path, "http://x").searchParams.get("before");
    const end = before === null ? list.length : list.findIndex((i) => i.id === before);
    const start = Math.max(0, end - 12); // six turns of two items
    return { json: { session: { id, title: sessions.find((s) => s.id === id)?.title ?? "", items: list.slice(start, end) }, busy: model.busy, hasMore: start > 0 } };
  };
  return { sessions, items, read, busy: false };
}

let model: ReturnType<typeof agentModel>;

function routes(server: FixtureServer) {
  server.route("GET /api/overview", { json: { kpi: {}, projects: [] } });
  server.route("GET /api/agent/status", { json: { engine: "omp" } });
  server.route("GET /api/agent/sessions", () => ({ json: model.sessions }));
  for (const id of ["s1", "s2"]) {
    server.route(`GET /api/agent/sessions/${id}`, (req: SeenRequest) => model.read(id, req.path));
    server.route(`POST /api/agent/sessions/${id}/prompt`, (req: SeenRequest) => {
      model.items[id].push({ id: "u" + model.items[id].length, role: "user", text: JSON.parse(req.body).text });
      return { json: { ok: true } };
    });
    server.route(`POST /api/agent/sessions/${id}/abort`, { json: { ok: true } });
    server.route(`PATCH /api/agent/sessions/${id}`, (req: SeenRequest) => {
      const entry = model.sessions.find((s) => s.id === id);
      if (entry) entry.title = JSON.parse(req.body).title;
      return { json: { ok: true } };
    });
    server.route(`DELETE /api/agent/sessions/${id}`, () => {
      model.sessions = model.sessions.filter((s) => s.id !== id);
      return { json: { ok: true } };
    });
  }
}

beforeAll(async () => {
  mkdirSync(shots, { recursive: true });
  tervala = await startFixtureServer();
});
afterAll(() => tervala?.close());
beforeEach(() => {
  model = agentModel();
  routes(tervala);
});

interface Open {
  width?: number;
  theme?: "light" | "dark";
  lastSession?: string;
  reducedMotion?: boolean;
}

async function openAgent({ width = 1360, theme = "light", lastSession = "s2", reducedMotion = false }: Open = {}): Promise<Page> {
  const opened = tervala.sessionStreams.opened(stream(lastSession));
  const page = await suite.browser.newPage({ viewport: { width, height: 860 }, reducedMotion: reducedMotion ? "reduce" : "no-preference" });
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(e.message));
  (page as unknown as { errors: string[] }).errors = errors;
  await page.addInitScript(
    ({ url, token, theme, lastSession }) => {
      if (sessionStorage.getItem("prepared")) return;
      sessionStorage.setItem("prepared", "1");
      localStorage.clear();
      localStorage.setItem("tv.theme", theme);
      localStorage.setItem("tv.connections", JSON.stringify([{ id: "srv00001", name: "测试服务端", url, token, kind: "server" }]));
      localStorage.setItem("tv.active", "srv00001");
      sessionStorage.setItem("tv.chat.srv00001.", lastSession);
    },
    { url: tervala.url, token: tervala.token, theme, lastSession },
  );
  await page.goto(suite.server.url + "/agent");
  await page.locator(".conversation").waitFor();
  await tervala.sessionStreams.waitFor(stream(lastSession), opened + 1);
  return page;
}

const transcript = (page: Page) => page.locator(".transcript");
/** A session's entry in the history pane, by its exact title. */
const entry = (page: Page, title: string) => page.locator(".history-entry").filter({ has: page.locator(".history-title").getByText(title, { exact: true }) });
const stream = (id: string) => `/api/agent/sessions/${id}/stream`;
const requestsTo = (prefix: string) => tervala.requests.filter((r) => (r.method + " " + r.path).startsWith(prefix));

describe("the Agent conversation against a server", () => {
  test("a reply streams live with thinking, tool steps and text over hostile framing; a reconnection reads the session again; stop", async () => {
    const page = await openAgent({ reducedMotion: true });
    await transcript(page).getByText("负载正常。").waitFor();

    const composer = page.getByRole("textbox", { name: "发送给 Agent" });
    await composer.fill("磁盘还剩多少？");
    await composer.press("Enter");
    await expect.poll(() => requestsTo("POST /api/agent/sessions/s2/prompt").map((r) => JSON.parse(r.body))).toEqual([{ text: "磁盘还剩多少？" }]);
    expect(await composer.inputValue()).toBe("");

    const send = (type: string, data: unknown) => tervala.sessionStreams.send(stream("s2"), { type, data });
    send("status", { busy: true });
    send("item", { id: "u2", role: "user", text: "磁盘还剩多少？" });
    send("delta", { id: "t1", role: "thinking", text: "先看磁盘使用率，" });
    send("delta", { id: "t1", text: "再看增长趋势。" });
    send("item", { id: "k1", role: "tool", tool: { callId: "k1", name: "tv_server_exec", args: { command: "df -h" }, status: "running", result: "" } });
    await page.locator('[data-card="steps"]').getByText("运行中").waitFor();
    expect(await page.locator(".progress-line").count()).toBe(0); // hidden behind a running tool
    expect(await page.locator(".chat-status").textContent()).toBe("正在处理… · oh-my-pi");
    send("tool_progress", { id: "k1", text: "/dev/sda1 80%" });
    send("item", { id: "k1", role: "tool", tool: { callId: "k1", name: "tv_server_exec", args: { command: "df -h" }, status: "done", result: "/dev/sda1 80%" } });
    send("item", { id: "t1", role: "thinking", text: "先看磁盘使用率，再看增长趋势。" });

    // A reply in pieces: a block split mid-JSON, CR LF, a character split between two writes, garbage between.
    const path = stream("s2");
    const fire = Buffer.from("🔥");
    tervala.sessionStreams.write(path, 'data: {"type":"delta","data":{"id":"r2","te');
    tervala.sessionStreams.write(path, 'xt":"磁盘使用率 80% "}}\r\n\r\ndata: {oops\n\ndata: null\n\n: ping\n\n');
    tervala.sessionStreams.write(path, Buffer.concat([Buffer.from('data: {"type":"delta","data":{"id":"r2","text":"'), fire.subarray(0, 2)]));
    tervala.sessionStreams.write(path, Buffer.concat([fire.subarray(2), Buffer.from('，还剩 "}}\n\n')]));
    await transcript(page).getByText("磁盘使用率 80% 🔥，还剩").waitFor();
    const thought = page.locator(".thought");
    expect(await thought.locator(".thought-trigger").getAttribute("aria-expanded")).toBe("false"); // folded once it is no longer streaming

    // The stream drops mid-reply; the server's copy has the rest by the time it is back.
    model.items.s2.push(
      { id: "t1", role: "thinking", text: "先看磁盘使用率，再看增长趋势。" },
      { id: "k1", role: "tool", text: "", tool: { callId: "k1", name: "tv_server_exec", status: "done", result: "/dev/sda1 80%" } },
      { id: "r2", role: "assistant", text: "磁盘使用率 80% 🔥，还剩 20 GB。" },
    );
    model.busy = true;
    const reads = requestsTo("GET /api/agent/sessions/s2?").length;
    tervala.sessionStreams.drop(path);
    await page.locator(".chat-status", { hasText: "连接中断，正在重连…" }).waitFor();
    await tervala.sessionStreams.waitFor(path, tervala.sessionStreams.opened(path) + 1);
    await transcript(page).getByText("磁盘使用率 80% 🔥，还剩 20 GB。").waitFor();
    expect(requestsTo("GET /api/agent/sessions/s2?").length).toBe(reads + 1);
    expect(await page.locator(".chat-status").textContent()).toBe("正在处理… · oh-my-pi");

    await page.getByRole("button", { name: "停止" }).click();
    await expect.poll(() => requestsTo("POST /api/agent/sessions/s2/abort").length).toBe(1);
    expect(await page.getByRole("button", { name: "停止" }).count()).toBe(1); // busy ends only with the status event
    send("status", { busy: false });
    await expect.poll(() => page.getByRole("button", { name: "停止" }).count()).toBe(0);
    expect(await page.locator(".chat-status").textContent()).toBe("全局会话 · oh-my-pi");
    expect(await transcript(page).getByRole("button", { name: "复制回复" }).count()).toBe(3);
    expect((page as unknown as { errors: string[] }).errors).toEqual([]);
    await page.close();
  });

  test("earlier records come in front without moving what was on screen", async () => {
    const page = await openAgent({ lastSession: "s1" });
    await transcript(page).getByText("第 15 个问题：磁盘和负载怎么样？").waitFor();
    const button = page.getByRole("button", { name: "加载更早的记录" });
    await button.waitFor();
    const anchor = transcript(page).getByText("第 10 个问题：磁盘和负载怎么样？"); // the oldest item shown
    await transcript(page).evaluate((el) => (el.scrollTop = 20));
    await page.waitForTimeout(100);
    const before = (await anchor.boundingBox())!.y;
    await transcript(page).evaluate((el) => (el.scrollTop = 8)); // within 12 px of the top: the content moves down 12 px
    await transcript(page).getByText("第 4 个问题：磁盘和负载怎么样？").waitFor({ state: "attached" });
    await page.waitForTimeout(300); // the records in front are laid out and drawn
    const after = (await anchor.boundingBox())!.y;
    expect(Math.abs(after - (before + 12))).toBeLessThanOrEqual(3);
    expect(requestsTo("GET /api/agent/sessions/s1?turns=6&before=q10")).toHaveLength(1);

    // full mode lays the conversation over the whole window, bars and rail included
    await page.getByRole("button", { name: "全屏" }).click();
    await expect.poll(async () => (await page.locator(".conversation").boundingBox())?.width).toBe(1360);
    expect((await page.locator(".conversation").boundingBox())?.y).toBe(0);
    await page.getByRole("button", { name: "退出全屏" }).click();
    await expect.poll(async () => (await page.locator(".conversation").boundingBox())?.y).toBeGreaterThan(40);
    await page.close();
  });

  test("rename and delete ask first, and the draft of each session survives a switch", async () => {
    const page = await openAgent();
    await transcript(page).getByText("负载正常。").waitFor();
    const composer = page.getByRole("textbox", { name: "发送给 Agent" });
    await composer.fill("给负载巡检的草稿");
    await entry(page, "磁盘排查").click();
    await transcript(page).getByText("第 15 个问题：磁盘和负载怎么样？").waitFor();
    expect(await composer.inputValue()).toBe("");
    await composer.fill("给磁盘排查的草稿");
    await entry(page, "负载巡检").click();
    await expect.poll(() => composer.inputValue()).toBe("给负载巡检的草稿");
    await entry(page, "磁盘排查").click();
    await expect.poll(() => composer.inputValue()).toBe("给磁盘排查的草稿");

    await page.getByRole("button", { name: "管理会话 负载巡检" }).click();
    const popover = page.getByRole("dialog", { name: "管理会话 负载巡检" });
    await popover.getByRole("button", { name: "重命名" }).click();
    const field = popover.getByRole("textbox", { name: "会话标题" });
    expect(await popover.getByRole("button", { name: "保存" }).isDisabled()).toBe(true); // the same title
    await field.fill("   ");
    expect(await popover.getByRole("button", { name: "保存" }).isDisabled()).toBe(true);
    await field.fill("夜间负载巡检");
    await field.press("Enter");
    await entry(page, "夜间负载巡检").waitFor();
    expect(requestsTo("PATCH /api/agent/sessions/s2").map((r) => JSON.parse(r.body))).toEqual([{ title: "夜间负载巡检" }]);

    await page.getByRole("button", { name: "管理会话 夜间负载巡检" }).click();
    const again = page.getByRole("dialog", { name: "管理会话 夜间负载巡检" });
    await again.getByRole("button", { name: "删除对话" }).click();
    await again.getByText("删除这段对话？").waitFor();
    expect(await again.textContent()).toContain("「夜间负载巡检」");
    expect(requestsTo("DELETE")).toHaveLength(0); // nothing until confirmed
    await page.keyboard.press("Escape");
    await expect.poll(() => again.count()).toBe(0);
    expect(await page.evaluate(() => document.activeElement?.getAttribute("aria-label"))).toBe("管理会话 夜间负载巡检");

    await page.getByRole("button", { name: "管理会话 夜间负载巡检" }).click();
    await again.getByRole("button", { name: "删除对话" }).click();
    await again.getByRole("button", { name: "确认删除" }).click();
    await expect.poll(() => entry(page, "夜间负载巡检").count()).toBe(0);
    expect(requestsTo("DELETE /api/agent/sessions/s2")).toHaveLength(1);
    expect(await composer.inputValue()).toBe("给磁盘排查的草稿"); // the selected session was another one
    await page.close();
  });
});

describe("screenshots and accessibility", () => {
  test.each([
    ["light", 1360],
    ["dark", 1360],
    ["light", 700],
    ["dark", 700],
    ["dark", 600], // the conversation below 670 px: the history pane folds away
  ] as const)("%s at %i px", async (theme, width) => {
    const page = await openAgent({ theme, width });
    await transcript(page).getByText("负载正常。").waitFor();
    tervala.sessionStreams.send(stream("s2"), { type: "status", data: { busy: true } });
    tervala.sessionStreams.send(stream("s2"), { type: "item", data: { id: "u5", role: "user", text: "顺便看看网关的流量" } });
    tervala.sessionStreams.send(stream("s2"), { type: "item", data: { id: "n5", role: "notice", level: "warning", text: "网关 3 分钟内没有上报数据" } });
    tervala.sessionStreams.send(stream("s2"), { type: "delta", data: { id: "r5", text: "正在读取网关近一小时的流量，" } });
    await transcript(page).getByText("正在读取网关近一小时的流量").waitFor();
    // the replies are Markdown: a table in its scrolling box, raw HTML only as text
    await transcript(page).getByRole("region", { name: "表格" }).waitFor();
    expect(await transcript(page).locator("b").count()).toBe(0);
    expect(await transcript(page).textContent()).toContain("原样的 <b>标签</b> 只显示为文字");
    if (width < 670) {
      expect(await page.locator(".history").count()).toBe(0);
      await page.getByRole("button", { name: "打开历史会话" }).waitFor();
    } else {
      await page.getByRole("complementary", { name: "历史会话" }).waitFor();
    }
    await page.waitForFunction(() => document.getAnimations().every((a) => a.playState !== "running" || a.effect?.getTiming().iterations === Infinity));
    await page.screenshot({ path: `${shots}agent-${theme}-${width}.png` });
    expect(await seriousViolations(page)).toEqual([]);
    if (width < 670) {
      await page.getByRole("button", { name: "打开历史会话" }).click();
      await page.getByRole("complementary", { name: "历史会话" }).waitFor();
      await page.screenshot({ path: `${shots}agent-${theme}-${width}-history.png` });
      expect(await seriousViolations(page)).toEqual([]);
      await page.getByRole("button", { name: "收起会话列表" }).click();
      await expect.poll(() => page.locator(".history").count()).toBe(0);
    }
    tervala.sessionStreams.send(stream("s2"), { type: "status", data: { busy: false } });
    await page.close();
  });
});
