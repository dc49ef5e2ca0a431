import { mkdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, beforeEach, describe, expect, test } from "vitest";
import { seriousViolations } from "./axe";
import { browserAndApp } from "./browser-and-app";
import { startFixtureServer, type FixtureServer, type SeenRequest } from "./fixtures/tervala-server";
import { nextFrames } from "./next-frames";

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
    return {
      json: { session: { id, title: sessions.find((s) => s.id === id)?.title ?? "", items: list.slice(start, end) }, busy: model.busy, hasMore: start > 0 },
    };
  };
  return { sessions, items, read, busy: false };
}

let model: ReturnType<typeof agentModel>;

function routes(server: FixtureServer) {
  server.route("GET /api/overview", { json: { kpi: {}, projects: [] } });
  server.route("GET /api/agent/status", { json: { engine: "omp" } });
  server.route("GET /api/agent/sessions", () => ({ json: model.sessions }));
  server.route("POST /api/agent/sessions", () => {
    model.sessions.unshift({ id: "s3", projectId: "", title: "", updatedAt: new Date().toISOString(), items: 0, turns: 0 });
    model.items.s3 = [];
    return { json: { id: "s3" } };
  });
  for (const id of ["s1", "s2", "s3"]) {
    server.route(`GET /api/agent/sessions/${id}`, (req: SeenRequest) => model.read(id, req.path));
    server.route(`POST /api/agent/sessions/${id}/prompt`, (req: SeenRequest) => {
      const text: string = JSON.parse(req.body).text;
      model.items[id].push({ id: "u" + model.items[id].length, role: "user", text });
      // as a server does: an untitled session is titled from its first prompt
      const entry = model.sessions.find((s) => s.id === id);
      if (entry && !entry.title) entry.title = text.slice(0, 40);
      return { json: { ok: true } };
    });
    server.route(`POST /api/agent/sessions/${id}/abort`, { json: { ok: true } });
    server.route(`POST /api/agent/sessions/${id}/answer`, { json: { ok: true } });
    server.route(`POST /api/agent/sessions/${id}/relay`, { json: { result: "GET 127.0.0.1:8976/oauth/callback → 200" } });
    server.route(`POST /api/agent/sessions/${id}/form`, { json: { ok: true } });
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
  height?: number;
  theme?: "light" | "dark";
  lastSession?: string;
  reducedMotion?: boolean;
}

async function openAgent({ width = 1360, height = 860, theme = "light", lastSession = "s2", reducedMotion = false }: Open = {}): Promise<Page> {
  const opened = tervala.sessionStreams.opened(stream(lastSession));
  const page = await suite.browser.newPage({ viewport: { width, height }, reducedMotion: reducedMotion ? "reduce" : "no-preference" });
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(e.message));
  (page as unknown as { errors: string[] }).errors = errors;
  await page.addInitScript(reactRoots);
  await page.addInitScript(
    ({ url, token, theme, lastSession }) => {
      if (window !== window.top) return; // init scripts run in every frame too; a sandboxed widget frame has no storage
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
    await expect.poll(() => composer.inputValue()).toBe("");

    const send = (type: string, data: unknown) => tervala.sessionStreams.send(stream("s2"), { type, data });
    send("status", { busy: true });
    send("item", { id: "u2", role: "user", text: "磁盘还剩多少？" });
    send("delta", { id: "t1", role: "thinking", text: "先看磁盘使用率，" });
    send("delta", { id: "t1", text: "再看增长趋势。" });
    send("item", { id: "k1", role: "tool", tool: { callId: "k1", name: "tv_server_exec", args: { command: "df -h" }, status: "running", result: "" } });
    await page.locator('[data-card="steps"]').getByText("运行中").waitFor();
    expect(await page.locator(".progress-line").count()).toBe(0); // hidden behind a running tool
    await expect.poll(() => page.locator(".chat-status").textContent()).toBe("正在处理… · oh-my-pi");
    send("tool_progress", { id: "k1", text: "/dev/sda1 80%" });
    send("item", {
      id: "k1",
      role: "tool",
      tool: { callId: "k1", name: "tv_server_exec", args: { command: "df -h" }, status: "done", result: "/dev/sda1 80%" },
    });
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
    await expect.poll(() => thought.locator(".thought-trigger").getAttribute("aria-expanded")).toBe("false"); // folded once it is no longer streaming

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
    await expect.poll(() => page.locator(".chat-status").textContent()).toBe("正在处理… · oh-my-pi");

    await page.getByRole("button", { name: "停止" }).click();
    await expect.poll(() => requestsTo("POST /api/agent/sessions/s2/abort").length).toBe(1);
    expect(await page.getByRole("button", { name: "停止" }).count()).toBe(1); // busy ends only with the status event
    send("status", { busy: false });
    await expect.poll(() => page.getByRole("button", { name: "停止" }).count()).toBe(0);
    await expect.poll(() => page.locator(".chat-status").textContent()).toBe("全局会话 · oh-my-pi");
    await expect.poll(() => transcript(page).getByRole("button", { name: "复制回复" }).count()).toBe(3);
    expect((page as unknown as { errors: string[] }).errors).toEqual([]);
    await page.close();
  });

  test("a new session's head takes the title the server gives it from the first prompt", async () => {
    const page = await openAgent();
    await transcript(page).getByText("负载正常。").waitFor();
    await page.getByRole("button", { name: "新会话", exact: true }).click();
    await expect.poll(() => requestsTo("GET /api/agent/sessions/s3?").length).toBeGreaterThan(0);
    const title = page.locator(".chat-title");
    expect(await title.textContent()).toBe("新会话");
    const composer = page.getByRole("textbox", { name: "发送给 Agent" });
    await composer.fill("夜里 CPU 为什么突然升高？");
    await composer.press("Enter");
    await entry(page, "夜里 CPU 为什么突然升高？").waitFor();
    await expect.poll(() => title.textContent()).toBe("夜里 CPU 为什么突然升高？");
    await page.close();
  });

  test("earlier records come in front without moving what was on screen", async () => {
    const page = await openAgent({ lastSession: "s1" });
    await transcript(page).getByText("第 15 个问题：磁盘和负载怎么样？").waitFor();
    const button = page.getByRole("button", { name: "加载更早的记录" });
    await button.waitFor();
    const anchor = transcript(page).getByText("第 10 个问题：磁盘和负载怎么样？"); // the oldest item shown
    await transcript(page).evaluate((el) => (el.scrollTop = 20));
    await nextFrames(page); // the scroll event is handled
    const before = (await anchor.boundingBox())!.y;
    await transcript(page).evaluate((el) => (el.scrollTop = 8)); // within 12 px of the top: the content moves down 12 px
    await transcript(page).getByText("第 4 个问题：磁盘和负载怎么样？").waitFor({ state: "attached" });
    // the records in front are laid out and drawn
    await expect.poll(async () => Math.abs((await anchor.boundingBox())!.y - (before + 12))).toBeLessThanOrEqual(3);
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
    await expect.poll(() => composer.inputValue()).toBe("");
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
    await expect.poll(() => requestsTo("PATCH /api/agent/sessions/s2").map((r) => JSON.parse(r.body))).toEqual([{ title: "夜间负载巡检" }]);

    await page.getByRole("button", { name: "管理会话 夜间负载巡检" }).click();
    const again = page.getByRole("dialog", { name: "管理会话 夜间负载巡检" });
    await again.getByRole("button", { name: "删除对话" }).click();
    await again.getByText("删除这段对话？").waitFor();
    expect(await again.textContent()).toContain("「夜间负载巡检」");
    expect(requestsTo("DELETE")).toHaveLength(0); // nothing until confirmed
    await page.keyboard.press("Escape");
    await expect.poll(() => again.count()).toBe(0);
    await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute("aria-label"))).toBe("管理会话 夜间负载巡检");

    await page.getByRole("button", { name: "管理会话 夜间负载巡检" }).click();
    await again.getByRole("button", { name: "删除对话" }).click();
    await again.getByRole("button", { name: "确认删除" }).click();
    await expect.poll(() => entry(page, "夜间负载巡检").count()).toBe(0);
    await expect.poll(() => requestsTo("DELETE /api/agent/sessions/s2")).toHaveLength(1);
    expect(await composer.inputValue()).toBe("给磁盘排查的草稿"); // the selected session was another one
    await page.close();
  });

  test.each([
    ["light", 1360],
    ["dark", 600],
  ] as const)(
    "in the %s theme at %i px a table's box is as wide as its table, and the waiting line stays in view, uncovered, while 回到底部 shows",
    async (theme, width) => {
      const page = await openAgent({ theme, width, reducedMotion: true });
      const boxes = transcript(page).getByRole("region", { name: "表格" });
      await boxes.first().waitFor();
      const fit = (box: Element) => {
        const table = box.querySelector("table")!;
        return { box: box.getBoundingClientRect().width, table: table.getBoundingClientRect().width, scrolls: box.scrollWidth > box.clientWidth };
      };
      const narrow = await boxes.first().evaluate(fit);
      expect(narrow.box - narrow.table).toBeLessThanOrEqual(2); // its two borders, no empty bordered area beside it
      expect(narrow.scrolls).toBe(false);

      const send = (type: string, data: unknown) => tervala.sessionStreams.send(stream("s2"), { type, data });
      const wide =
        "| " + Array.from({ length: 24 }, (_, i) => `列 ${i + 1} 的较长标题`).join(" | ") + " |\n|" + "---|".repeat(24) + "\n| " + "值 | ".repeat(24);
      send("status", { busy: true });
      send("item", { id: "u9", role: "user", text: "部署吧" });
      send("item", { id: "r9", role: "assistant", text: "各列如下：\n\n" + wide });
      send("item", deployAsk());
      await page.locator(".progress-line", { hasText: "等待你确认" }).waitFor();
      await expect.poll(() => boxes.count()).toBe(2);
      const column = await transcript(page)
        .locator(".transcript-column")
        .evaluate((c) => c.clientWidth);
      const broad = await boxes.nth(1).evaluate(fit);
      expect(broad.box).toBeLessThanOrEqual(column); // a wide table keeps to the column and scrolls sideways
      expect(broad.scrolls).toBe(true);

      for (const up of [20, 40, 80]) {
        await transcript(page).evaluate((el, up) => (el.scrollTop = el.scrollHeight - el.clientHeight - up), up);
        await page.locator(".jump-bottom").waitFor();
        const seen = await page.evaluate(() => {
          const line = document.querySelector(".progress-line")!;
          const range = document.createRange();
          range.selectNodeContents(line);
          const text = range.getBoundingClientRect();
          const jump = document.querySelector(".jump-bottom")!.getBoundingClientRect();
          const overlaps = text.left < jump.right && jump.left < text.right && text.top < jump.bottom && jump.top < text.bottom;
          const hit = document.elementFromPoint(text.left + text.width / 2, text.top + text.height / 2);
          return { overlaps, onTop: line.contains(hit) };
        });
        expect(seen, `${up} px above the end`).toEqual({ overlaps: false, onTop: true });
      }
      await page.screenshot({ path: `${shots}agent-waiting-${theme}-${width}.png` });
      expect(await seriousViolations(page)).toEqual([]);
      await page.close();
    },
  );

  test("the session popover takes focus once placed, stays while the transcript scrolls and closes when its anchor moves", async () => {
    const at = new Date(Date.UTC(2026, 11, 22, 8, 0)).toISOString();
    for (let n = 3; n <= 11; n++) model.sessions.push({ id: `s${n}`, projectId: "", title: `旧会话 ${n}`, updatedAt: at, items: 2, turns: 1 });
    const page = await openAgent({ lastSession: "s1", height: 560 });
    await transcript(page).getByText("第 15 个问题：磁盘和负载怎么样？").waitFor();
    /** Scrolls an element (or the window) and resolves once its scroll event has been dispatched. */
    const scrollAndWait = (selector: string | null, top: number) =>
      page.evaluate(
        ({ selector, top }) =>
          new Promise<void>((done) => {
            const target: EventTarget = selector ? document.querySelector(selector)! : window;
            target.addEventListener("scroll", () => requestAnimationFrame(() => done()), { once: true });
            if (selector) document.querySelector(selector)!.scrollTop = top;
            else window.scrollTo(0, top);
          }),
        { selector, top },
      );
    const popover = page.getByRole("dialog", { name: "管理会话 负载巡检" });
    const focused = () => page.evaluate(() => document.activeElement?.textContent);

    await page.getByRole("button", { name: "管理会话 负载巡检" }).click();
    await expect.poll(focused).toBe("重命名"); // a keyboard user lands in the box, not on the anchor
    await scrollAndWait(".transcript", 400); // the transcript's own scroll does not move the anchor
    expect(await popover.count()).toBe(1);
    await popover.getByRole("button", { name: "重命名" }).click();
    await expect.poll(focused).toBe(""); // the field, its text selected
    expect(await page.evaluate(() => (document.activeElement as HTMLInputElement).getAttribute("aria-label"))).toBe("会话标题");

    await scrollAndWait(".history-list", 120); // the list carries the anchor away
    await expect.poll(() => popover.count()).toBe(0);

    // back first: a click would scroll the entry into view itself, and that scroll would close the box it opens
    await scrollAndWait(".history-list", 0);
    await page.getByRole("button", { name: "管理会话 负载巡检" }).click();
    await popover.getByRole("button", { name: "重命名" }).waitFor();
    await page.evaluate(() => (document.body.style.minHeight = "200vh"));
    await scrollAndWait(null, 200); // so does the window
    await expect.poll(() => popover.count()).toBe(0);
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

/**
 * Catches the page's React roots through the hook React looks for at start-up, so that a test
 * can read the query cache of the built page without a door of its own in the product.
 */
function reactRoots() {
  const roots = new Set<unknown>();
  (window as unknown as { __roots: Set<unknown> }).__roots = roots;
  (window as unknown as { __REACT_DEVTOOLS_GLOBAL_HOOK__: unknown }).__REACT_DEVTOOLS_GLOBAL_HOOK__ = {
    supportsFiber: true,
    isDisabled: false,
    renderers: new Map(),
    inject: () => 1,
    onCommitFiberRoot: (_: unknown, root: unknown) => roots.add(root),
    onCommitFiberUnmount: () => undefined,
    onPostCommitFiberRoot: () => undefined,
    checkDCE: () => undefined,
  };
}

/** Everything the query cache holds (queries and mutations), as one JSON text. */
function queryCacheText(page: Page): Promise<string> {
  return page.evaluate(() => {
    type Fiber = {
      child: Fiber | null;
      sibling: Fiber | null;
      memoizedProps?: {
        client?: { getQueryCache(): { getAll(): { queryKey: unknown; state: unknown }[] }; getMutationCache(): { getAll(): { state: unknown }[] } };
      };
    };
    const roots = (window as unknown as { __roots: Set<{ current: Fiber }> }).__roots;
    const clients = new Set<NonNullable<NonNullable<Fiber["memoizedProps"]>["client"]>>();
    const walk = (fiber: Fiber | null) => {
      for (let f = fiber; f; f = f.sibling) {
        const client = f.memoizedProps?.client;
        if (client && typeof client.getQueryCache === "function") clients.add(client);
        walk(f.child);
      }
    };
    for (const root of roots) walk(root.current);
    if (clients.size === 0) throw new Error("no query client found");
    return JSON.stringify(
      [...clients].map((c) => ({
        queries: c
          .getQueryCache()
          .getAll()
          .map((q) => [q.queryKey, q.state]),
        mutations: c
          .getMutationCache()
          .getAll()
          .map((m) => m.state),
      })),
    );
  });
}

const at = (minute: number) => new Date(Date.UTC(2026, 11, 22, 10, minute)).toISOString();
const deployAsk = (answered = false) => ({
  id: "ask1",
  role: "ask",
  at: at(1),
  ask: {
    requestId: "req-ask-1",
    title: "选择部署方式",
    kind: "ask",
    answered,
    ...(answered ? { answer: { deploy: ["Docker Compose"] } } : {}),
    questions: [
      {
        id: "deploy",
        question: "选择部署方式",
        multi: false,
        options: [
          { label: "Docker Compose", description: "沿用现有 compose 文件" },
          { label: "systemd", description: "直接以服务运行" },
        ],
      },
    ],
  },
});
const checksAsk = (answered = false) => ({
  id: "ask2",
  role: "ask",
  at: at(2),
  ask: {
    requestId: "req-ask-2",
    title: "接入前的检查",
    kind: "ask",
    answered,
    ...(answered ? { answer: { checks: ["磁盘", "端口", "先看 nginx"] } } : {}),
    questions: [
      {
        id: "checks",
        question: "接入前要做哪些检查？\n可以多选。",
        multi: true,
        options: [
          { label: "磁盘", description: "剩余空间与增长" },
          { label: "端口", description: "对外暴露的端口" },
          { label: "证书", description: "" },
        ],
      },
    ],
  },
});
const signIn = {
  id: "link1",
  role: "link",
  at: at(3),
  link: {
    url: "https://github.com/login/device",
    title: "登录 GitHub 以读取仓库",
    instructions: "在打开的页面输入下面的设备码，授权后回到这里。",
    userCode: "WDJB-MJHT",
    relay: true,
  },
};
const sshForm = (extra: Record<string, unknown> = {}) => ({
  id: "form1",
  role: "form",
  at: at(4),
  form: {
    requestId: "req-form-1",
    title: "接入服务器 10.0.0.2",
    fields: [
      { name: "host", label: "主机", type: "text", required: true, placeholder: "IP 或域名", value: "10.0.0.2" },
      { name: "port", label: "端口", type: "number", required: false, placeholder: "22", value: "22" },
      { name: "user", label: "用户", type: "text", required: true, placeholder: "root", value: "" },
      { name: "password", label: "密码", type: "password", required: false, placeholder: "", value: "" },
      { name: "privateKey", label: "私钥", type: "textarea", required: false, placeholder: "-----BEGIN OPENSSH PRIVATE KEY-----", value: "" },
    ],
    submitted: false,
    summary: "",
    ...extra,
  },
});
const containers = [
  { name: "shop-web", state: "running", status: "Up 3 days", image: "shop/web:2.4", ports: "0.0.0.0:80->80/tcp" },
  { name: "shop-api", state: "running", status: "Up 3 days (unhealthy)", image: "shop/api:2.4", ports: "8080/tcp" },
  { name: "redis", state: "running", status: "Up 9 days", image: "redis:7", ports: "" },
  { name: "worker", state: "restarting", status: "Restarting (1) 5 seconds ago", image: "shop/worker:2.4", ports: "" },
  { name: "mysql", state: "running", status: "Up 9 days (healthy)", image: "mysql:8", ports: "3306/tcp" },
  { name: "backup", state: "exited", status: "Exited (0) 2 hours ago", image: "restic:0.16", ports: "" },
  { name: "grafana", state: "running", status: "Up 2 days", image: "grafana:11", ports: "3000/tcp" },
];
const steps = [
  {
    id: "k1",
    role: "tool",
    tool: {
      callId: "k1",
      name: "bash",
      args: { command: "docker ps --format '{{.Names}}'" },
      status: "done",
      result: "shop-web\nshop-api\nredis\nworker\nmysql\n\n",
    },
  },
  { id: "k2", role: "tool", tool: { callId: "k2", name: "tv_docker_scan", args: {}, status: "done", result: JSON.stringify({ containers }) } },
  {
    id: "k3",
    role: "tool",
    tool: {
      callId: "k3",
      name: "tv_delivery",
      args: { op: "ticket", ticket: { title: "shop-api 健康检查失败" } },
      status: "done",
      result: JSON.stringify({
        ticketId: "T-17",
        projectId: "shop/main",
        title: "shop-api 健康检查失败",
        prompt: "修复 shop-api 的 /healthz：数据库连接池耗尽。",
      }),
    },
  },
  {
    id: "k4",
    role: "tool",
    tool: {
      callId: "k4",
      name: "read",
      args: { path: "/etc/nginx/nginx.conf" },
      status: "error",
      isError: true,
      result: "EACCES: permission denied, open '/etc/nginx/nginx.conf'",
    },
  },
  // a scan still running: its progress is no inventory, the finished scan above stays the one shown
  {
    id: "k5",
    role: "tool",
    tool: { callId: "k5", name: "tv_server_discover", args: { server_id: "local" }, status: "running", result: "正在探查本机：已读取 3/7 个容器…" },
  },
];

/** A running task that asks the user four things, after a run of tool steps. */
function playCards(send: (type: string, data: unknown) => void) {
  send("status", { busy: true });
  send("item", { id: "u9", role: "user", text: "接入 10.0.0.2，检查容器并部署" });
  for (const item of [...steps, deployAsk(), checksAsk(), signIn, sshForm()]) send("item", item);
}

describe("the interactive cards against a server", () => {
  test("each card answers through the server and redraws only from its next item; a typed password goes nowhere but the form post", async () => {
    const page = await openAgent({ reducedMotion: true, height: 1400 });
    const consoleLines: string[] = [];
    page.on("console", (m) => consoleLines.push(m.text()));
    await transcript(page).getByText("负载正常。").waitFor();
    const send = (type: string, data: unknown) => tervala.sessionStreams.send(stream("s2"), { type, data });
    playCards(send);
    const bodies = (kind: string) => requestsTo(`POST /api/agent/sessions/s2/${kind}`).map((r) => JSON.parse(r.body));
    // The page has read the server's answer to each of its posts, and drawn twice since: any
    // redraw the answer (rather than the server's next item) would cause has happened by then.
    const answered = new Map<string, number>();
    page.on("requestfinished", (r) => {
      const kind = /\/api\/agent\/sessions\/s2\/(\w+)$/.exec(new URL(r.url()).pathname)?.[1];
      if (r.method() === "POST" && kind) answered.set(kind, (answered.get(kind) ?? 0) + 1);
    });
    const settleFor = async (kind: string) => {
      await expect.poll(() => answered.get(kind) ?? 0).toBe(bodies(kind).length);
      await nextFrames(page);
    };

    // the single-shot question sends on the first click
    const deploy = page.locator('[data-row="ask1"]');
    await deploy.getByRole("radio", { name: /Docker Compose/ }).click();
    await expect.poll(() => bodies("answer")).toEqual([{ requestId: "req-ask-1", answer: { deploy: ["Docker Compose"] } }]);
    await settleFor("answer");
    expect(await deploy.getByText(/已回答/).count()).toBe(0);
    expect(await deploy.getByRole("radio").count()).toBe(2);
    send("item", deployAsk(true));
    await deploy.getByText("已回答：Docker Compose").waitFor();
    expect(await deploy.getByRole("radio").count()).toBe(0);

    // several choices and a free answer, sent with 确认
    const checks = page.locator('[data-row="ask2"]');
    const confirm = checks.getByRole("button", { name: "确认" });
    expect(await confirm.isDisabled()).toBe(true);
    await checks.getByRole("checkbox", { name: /磁盘/ }).click();
    await checks.getByRole("checkbox", { name: /端口/ }).click();
    await checks.getByRole("textbox", { name: "或者输入其他答案…" }).fill("  先看 nginx ");
    await confirm.click();
    await expect.poll(() => bodies("answer").length).toBe(2);
    expect(bodies("answer")[1]).toEqual({ requestId: "req-ask-2", answer: { checks: ["磁盘", "端口", "先看 nginx"] } });
    await settleFor("answer");
    expect(await checks.getByText(/已回答/).count()).toBe(0);
    send("item", checksAsk(true));
    await checks.getByText("已回答：磁盘、端口、先看 nginx").waitFor();

    // the authorisation card: the page opens in a new window without referrer; the callback is relayed
    const auth = page.locator('[data-row="link1"]');
    const open = auth.getByRole("link", { name: "打开授权页面" });
    expect([await open.getAttribute("href"), await open.getAttribute("target"), await open.getAttribute("rel")]).toEqual([
      "https://github.com/login/device",
      "_blank",
      "noopener noreferrer",
    ]);
    await auth.getByText("github.com", { exact: true }).waitFor();
    await auth.getByRole("textbox").fill("http://localhost:8976/oauth/callback?code=c0de&state=s1");
    await auth.getByRole("button", { name: "转发" }).click();
    await auth.getByText("GET 127.0.0.1:8976/oauth/callback → 200").waitFor();
    expect(bodies("relay")).toEqual([{ url: "http://localhost:8976/oauth/callback?code=c0de&state=s1" }]);
    await page.getByText("回调已在服务器本机转发").waitFor();

    // the credential form: checked first, then pending until the server's next item
    const secrets = ["Pw-first-7Qx!", "Pw-second-3Zk!"];
    const form = page.locator('[data-row="form1"]');
    const connect = form.getByRole("button", { name: "连接并接入" });
    const password = form.getByLabel("密码");
    expect(
      await password.evaluate((el: HTMLInputElement) => [
        el.type,
        el.autocomplete,
        el.spellcheck,
        el.getAttribute("autocorrect"),
        el.getAttribute("autocapitalize"),
      ]),
    ).toEqual(["password", "new-password", false, "off", "off"]);
    await connect.click();
    await page.getByText("请填写用户").waitFor();
    await form.getByLabel(/用户/).fill("deploy");
    await connect.click();
    await page.getByText("请填写密码或私钥").waitFor();
    expect(bodies("form")).toEqual([]);
    await password.fill(secrets[0]);
    await connect.click();
    await expect
      .poll(() => bodies("form"))
      .toEqual([{ requestId: "req-form-1", values: { host: "10.0.0.2", port: "22", user: "deploy", password: secrets[0], privateKey: "" } }]);
    await expect.poll(() => password.inputValue()).toBe(""); // the secret is cleared once sent
    await settleFor("form");
    expect(await connect.isDisabled()).toBe(true); // still pending: the server has not answered with an item
    send("item", sshForm({ summary: "认证失败：密码错误" }));
    await form.getByText("认证失败：密码错误").waitFor();
    await expect.poll(() => connect.isDisabled()).toBe(false);
    await password.fill(secrets[1]);
    await connect.click();
    await expect.poll(() => bodies("form").length).toBe(2);
    await expect.poll(() => connect.isDisabled()).toBe(true);
    send("item", sshForm({ summary: "认证失败：密码错误" })); // the same reason, in a new item, ends the wait too
    await expect.poll(() => connect.isDisabled()).toBe(false);
    send("item", sshForm({ submitted: true, summary: "已接入 10.0.0.2，发现 7 个容器" }));
    await form.getByText("已接入 10.0.0.2，发现 7 个容器").waitFor();
    expect(await form.getByRole("textbox").count()).toBe(0);

    // the task ends and the view reads on: no request but each form post carries a password
    send("status", { busy: false });
    await expect.poll(() => page.getByRole("button", { name: "停止" }).count()).toBe(0);
    const storage = () => page.evaluate(() => JSON.stringify([{ ...localStorage }, { ...sessionStorage }]));
    const cache = await queryCacheText(page);
    let stores = await storage();
    await page.reload();
    await transcript(page).getByText("负载正常。").waitFor();
    stores += await storage();
    for (const secret of secrets) {
      const carrying = tervala.requests.filter((r) => [r.path, r.body, JSON.stringify(r.headers)].some((t) => t.includes(secret)));
      expect(carrying.map((r) => r.method + " " + r.path)).toEqual(["POST /api/agent/sessions/s2/form"]);
      expect(stores).not.toContain(secret);
      expect(cache).not.toContain(secret);
      expect(consoleLines.join("\n")).not.toContain(secret);
    }
    expect(cache).toContain("agent-status"); // the cache was read, not an empty stand-in
    expect((page as unknown as { errors: string[] }).errors).toEqual([]);
    await page.close();
  });

  test("a card's failed request shows the server's reason and leaves the card usable", async () => {
    tervala.route("POST /api/agent/sessions/s2/answer", { status: 409, json: { error: "这个问题已经过期" } });
    const page = await openAgent({ reducedMotion: true, height: 1400 });
    await transcript(page).getByText("负载正常。").waitFor();
    playCards((type, data) => tervala.sessionStreams.send(stream("s2"), { type, data }));
    const deploy = page.locator('[data-row="ask1"]');
    await deploy.getByRole("radio", { name: /systemd/ }).click();
    await page.getByText("这个问题已经过期").waitFor();
    await expect.poll(() => deploy.getByRole("radio", { name: /systemd/ }).isDisabled()).toBe(false);
    tervala.sessionStreams.send(stream("s2"), { type: "status", data: { busy: false } });
    await page.locator('[data-row="ask1"]').getByText("确认请求已过期，未执行").waitFor();
    await page.close();
  });

  test.each(["light", "dark"] as const)("cards, steps and inventory in the %s theme", async (theme) => {
    const page = await openAgent({ theme, reducedMotion: true, height: 3000 });
    await transcript(page).getByText("负载正常。").waitFor();
    playCards((type, data) => tervala.sessionStreams.send(stream("s2"), { type, data }));
    const group = page.locator('[data-card="steps"]');
    await group.getByText("Docker 容器").waitFor();
    await expect.poll(() => group.locator(".container-name").allTextContents()).toEqual(["shop-api", "worker", "shop-web", "redis"]);
    await group.getByRole("button", { name: /tv_delivery/ }).click(); // unfolded: arguments and output
    await group.locator(".container-row-head", { hasText: "shop-api" }).click(); // a container's facts
    await page.locator('[data-row="form1"]').getByLabel("密码").fill("typed");
    await page.waitForTimeout(200);
    await transcript(page).evaluate((el) => (el.scrollTop = el.scrollHeight));
    await page.screenshot({ path: `${shots}agent-cards-${theme}.png`, fullPage: true });
    await group.screenshot({ path: `${shots}agent-cards-${theme}-steps.png` });
    await page.locator('[data-row="link1"]').screenshot({ path: `${shots}agent-cards-${theme}-link.png` });
    await page.locator('[data-row="form1"]').screenshot({ path: `${shots}agent-cards-${theme}-form.png` });
    expect(await seriousViolations(page)).toEqual([]);
    tervala.sessionStreams.send(stream("s2"), { type: "status", data: { busy: false } });
    await page.close();
  });
});
