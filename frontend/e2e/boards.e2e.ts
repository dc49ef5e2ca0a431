import { copyFileSync, mkdirSync } from "node:fs";
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { seriousViolations } from "./axe";
import { browserAndApp } from "./browser-and-app";
import { startFixtureServer, type FixtureServer } from "./fixtures/tervala-server";
import { openSignedIn } from "./open-signed-in";
import { SHOT_SIZES } from "./shot-sizes";
import { distDir } from "./static-server";

// Shared boards and the public status board: the demo's sample board at /status#demo_sample,
// a board made on the boards page of a fixture server and opened by a stranger (no key, no
// storage), and hostile board code in board mode that must reach nothing.
const results = fileURLToPath(new URL("../test-results/", import.meta.url));
const shots = process.env.BOARD_SHOTS ?? "";

const now = () => Math.floor(Date.now() / 1000);
const series = (label: string, base: number) => ({
  label,
  points: Array.from({ length: 48 }, (_, i) => ({ t: now() - (47 - i) * 1800, v: base + Math.sin(i / 4) * 10 })),
});
let refreshes = 0;

const services = [
  {
    name: "官网可用性",
    status: "ok",
    lastRun: new Date().toISOString(),
    days: Array.from({ length: 90 }, (_, i) => ({ day: Math.floor((now() + 28800) / 86400) - i, ok: 288, warn: i === 3 ? 2 : 0, down: i === 9 ? 1 : 0 })),
  },
  { name: "<img src=x onerror=alert(1)>", status: "weird", days: [] },
];
const statusFacts = () => ({
  services,
  servers: [
    {
      id: "s1",
      name: "edge-1",
      host: "•••.•••.•••.•••",
      status: "ok",
      monitor: {
        lastRun: new Date().toISOString(),
        lastValues: { cpu_pct: 37.456, mem_pct: 61, disk_pct: 140, mem_used_mb: 1200, mem_total_mb: 2048, disk_total_gb: 40 },
      },
    },
  ],
  graph: null,
  cards: [
    { id: "w1", type: "stat", title: "24h 访问量", unit: "次", value: 12345.678 + refreshes, spark: series("s", 40).points },
    { id: "w2", type: "chart", title: "<b>延迟</b>", unit: "ms", series: [series("API", 120)] },
  ],
});

const suite = browserAndApp();
let tervala: FixtureServer;
let evil: Server;
const reached: string[] = [];

beforeAll(async () => {
  mkdirSync(results, { recursive: true });
  if (shots) mkdirSync(shots, { recursive: true });
  evil = createServer((req, res) => {
    reached.push(`${req.method} ${req.url}`);
    res.writeHead(200, { "Access-Control-Allow-Origin": "*" }).end("reached");
  });
  await new Promise<void>((ok) => evil.listen(0, "127.0.0.1", ok));
  tervala = await startFixtureServer({
    app: distDir,
    sharedBoards: { status: () => statusFacts() },
    routes: {
      "GET /api/overview": { json: { projects: [{ project: { id: "p1", name: "官网" } }] } },
      "GET /api/projects/p1": {
        json: {
          summary: { project: { id: "p1", name: "官网" } },
          collectors: [
            { id: "c1", name: "官网可用性" },
            { id: "c2", name: "API 健康" },
          ],
          servers: [{ id: "s1", name: "edge-1" }],
          board: [
            { id: "w1", type: "stat", title: "24h 访问量", config: {} },
            { id: "w2", type: "chart", title: "延迟", config: {} },
            { id: "w3", type: "stat", title: "合计", config: { sources: [] } },
            { id: "w4", type: "tasks", title: "任务", config: {} },
          ],
          metrics: ["api.latency_ms", "cdn.visits_5m"],
        },
      },
    },
  });
});
afterAll(async () => {
  await tervala?.close();
  evil?.close();
});

/** A stranger's browser: a new context with empty storage, at the given address. */
async function stranger(url: string, { theme = "light", width = 1360 }: { theme?: string; width?: number } = {}) {
  const context = await suite.browser.newContext({ viewport: { width, height: 900 }, reducedMotion: "reduce" });
  const page = await context.newPage();
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(e.message));
  page.on("dialog", (d) => void d.dismiss());
  await page.addInitScript((t) => {
    // Init scripts run in every frame; the sandboxed ones have no storage.
    if (window !== window.top) return;
    localStorage.setItem("tv.theme", t);
    localStorage.setItem("tv.secret", "page-secret");
  }, theme);
  await page.goto(url);
  return { page, errors, close: () => context.close() };
}

async function shoot(page: Page, name: string) {
  await page.evaluate(() => document.fonts.ready);
  const path = `${results}${name}.png`;
  await page.screenshot({ path, fullPage: true });
  if (shots) copyFileSync(path, `${shots}/${name}.png`);
}

describe("boards page", () => {
  test("the demo lists its sample share with links on this page's origin, copies the embed code, and edits in this browser", async () => {
    for (const [theme, width] of SHOT_SIZES) {
      const page = await openSignedIn(suite.browser, suite.server.url, "/boards", { theme, width });
      await page.getByText("演示看板仅在本浏览器内可用").waitFor();
      const view = page.getByRole("link", { name: "查看看板" });
      expect(await view.getAttribute("href")).toBe(suite.server.url + "/status#demo_sample");
      expect(await page.locator(".board-item .muted").first().textContent()).toMatch(/^\d+ 项服务\u3000\d+ 台服务器\u3000\d+ 个组件 \u3000含业务日志$/);
      await shoot(page, `boards-demo-${theme}-${width}`);
      expect(await seriousViolations(page)).toEqual([]);
      await page.getByRole("button", { name: "编辑" }).click();
      await page.getByRole("group", { name: "项目组件 · 近 24 小时" }).waitFor();
      await shoot(page, `boards-editor-demo-${theme}-${width}`);
      expect(await seriousViolations(page)).toEqual([]);
      await page.getByRole("button", { name: "返回列表" }).click();
      if (theme === "light" && width === 1360) {
        await page.context().grantPermissions(["clipboard-read", "clipboard-write"], { origin: suite.server.url });
        await page.getByRole("button", { name: "复制嵌入代码" }).click();
        await expect
          .poll(() => page.evaluate(() => navigator.clipboard.readText()))
          .toBe(
            `<iframe src="${suite.server.url}/status#demo_sample" title="项目监控" width="100%" height="960" referrerpolicy="no-referrer" style="border:0"></iframe>`,
          );
        // Editing keeps the link; switching the task log back on makes a new one.
        await page.getByRole("button", { name: "编辑" }).click();
        await page.getByLabel("看板名称").fill("演示 · 改名");
        await page.getByRole("button", { name: "保存并分享" }).click();
        await page.getByRole("heading", { name: "演示 · 改名" }).waitFor();
        expect(await view.getAttribute("href")).toBe(suite.server.url + "/status#demo_sample");
        await page.getByRole("button", { name: "编辑" }).click();
        await page.getByLabel("业务任务日志").uncheck();
        await page.getByRole("button", { name: "保存并分享" }).click();
        await page.getByRole("heading", { name: "演示 · 改名" }).waitFor();
        await page.getByRole("button", { name: "编辑" }).click();
        await page.getByLabel("业务任务日志").check();
        await page.getByText("开启日志会更换旧链接。", { exact: false }).waitFor();
        await shoot(page, "boards-demo-editor-light-1360");
        await page.getByRole("button", { name: "保存并分享" }).click();
        await expect.poll(() => view.getAttribute("href")).toMatch(/\/status#demo_itm_demo_\d+$/);
        const stored = await page.evaluate(() => JSON.parse(localStorage.getItem("tv.demo.shares") ?? "[]"));
        expect(stored[0]).toMatchObject({ title: "演示 · 改名", tasks: true });
        // A stopped demo share reads as not shared, not as a failed read.
        const stopped = (await view.getAttribute("href"))!;
        page.on("dialog", (d) => void d.accept());
        await page.getByRole("button", { name: "停用" }).click();
        await page.getByText("未分享").waitFor();
        await page.goto(stopped);
        await page.getByRole("alert").filter({ hasText: "看板不存在或已停止分享" }).waitFor();
        expect(await page.getByRole("button", { name: "重新加载" }).count()).toBe(1);
      }
      await page.close();
    }
  });
});

describe("public status board", () => {
  test("the demo's /status#demo_sample draws the sample board from this browser, without a server", async () => {
    for (const [theme, width] of SHOT_SIZES) {
      const { page, errors, close } = await stranger(`${suite.server.url}/status#demo_sample`, { theme, width });
      const apiCalls: string[] = [];
      page.on("request", (r) => {
        if (new URL(r.url()).pathname.startsWith("/api/")) apiCalls.push(r.url());
      });
      await page.getByRole("heading", { level: 1, name: /运行状态/ }).waitFor();
      expect(await page.locator(".sb-head p").textContent()).toMatch(/^演示数据 · .+ 更新 · 每 30 秒刷新$/);
      for (const id of ["board-metrics", "board-tasks", "board-services", "board-servers", "board-architecture", "board-charts"]) {
        expect(await page.locator(`#${id}`).count(), id).toBe(1);
      }
      const strip = page.locator(".sb-strip").first();
      expect(await strip.locator(".sb-cell").count()).toBe(90);
      expect(await page.locator(".sb-server .muted.mono").first().textContent()).toBe("•••.•••.•••.•••");
      if (theme === "light" && width === 1360) {
        // Pointing at a day and walking the strip by keyboard both write the day into the note.
        await strip.locator(".sb-cell").nth(89).hover();
        await expect.poll(() => page.locator(".sb-note-middle").first().textContent()).toMatch(/^\d{4}-\d{2}-\d{2} · 正常 288 \/ 警告 \d+ \/ 异常 \d+$/);
        await page.mouse.move(5, 5);
        await expect.poll(() => page.locator(".sb-note-middle").first().textContent()).toMatch(/^正常采样率 \d+\.\d{2}% · [\d,]+ 次$/);
        await strip.focus();
        await page.keyboard.press("Home");
        await expect.poll(() => page.locator(".sb-note-middle").first().textContent()).toMatch(/^\d{4}-\d{2}-\d{2} · /);
        // The navigation scrolls to a section.
        await page.getByRole("navigation", { name: "看板区块" }).getByRole("button", { name: "服务器状态" }).click();
        await expect.poll(() => page.locator("#board-servers").evaluate((e) => Math.round(e.getBoundingClientRect().top))).toBeLessThan(120);
        await page.evaluate(() => window.scrollTo(0, 0));
        // Another fragment is another board, read from scratch; back again, the board returns.
        await page.evaluate(() => (location.hash = "#demo_nope"));
        await page.getByRole("alert").filter({ hasText: "看板不存在或已停止分享" }).waitFor();
        await page.evaluate(() => (location.hash = "#demo_sample"));
        await page.getByRole("heading", { level: 1, name: /运行状态/ }).waitFor();
      }
      await page.locator("#board-charts .time-chart, #board-charts svg").first().waitFor();
      await shoot(page, `status-demo-${theme}-${width}`);
      expect(await seriousViolations(page)).toEqual([]);
      expect(apiCalls).toEqual([]);
      expect(await page.locator(".frame").count()).toBe(0);
      expect(errors).toEqual([]);
      await close();
    }
  });

  test("a board shared on the boards page opens at /status# for a stranger, who sends no key", async () => {
    const page = await openSignedIn(suite.browser, tervala.url, "/boards", { server: tervala });
    page.on("dialog", (d) => void d.accept());
    await page.getByText("还没有看板。").waitFor();
    await page.getByRole("button", { name: "新建看板" }).click();
    await page.getByLabel("架构和任务来源（可选）").selectOption("p1");
    expect(await page.getByLabel("看板名称").inputValue()).toBe("官网 · 运行状态");
    await page.getByRole("button", { name: "全选" }).first().click();
    await page.getByLabel("edge-1").check();
    // Only charts, numbers and gauges without sources are offered.
    const widgetGroup = page.getByRole("group", { name: "项目组件 · 近 24 小时" });
    expect(await widgetGroup.getByRole("checkbox").count()).toBe(2);
    await widgetGroup.getByRole("button", { name: "全选" }).click();
    expect(await widgetGroup.getByRole("button").textContent()).toBe("清空");
    await page.getByLabel("启用免登录分享").check();
    await shoot(page, "boards-editor-light-1360");
    expect(await seriousViolations(page)).toEqual([]);
    await page.getByRole("button", { name: "保存并分享" }).click();
    await page.getByText("分享中").waitFor();
    const saved = tervala.sharedBoards!.boards[0];
    expect(saved).toMatchObject({
      title: "官网 · 运行状态",
      projectId: "p1",
      collectorIds: ["c1", "c2"],
      serverIds: ["s1"],
      widgetIds: ["w1", "w2"],
      enabled: true,
    });
    const link = await page.getByRole("link", { name: "查看看板" }).getAttribute("href");
    expect(link).toBe(tervala.url + String(saved.path));
    expect(await page.getByRole("link", { name: "查看看板" }).getAttribute("rel")).toContain("noreferrer");
    await shoot(page, "boards-list-light-1360");

    const before = tervala.requests.length;
    const visitor = await stranger(link!);
    await visitor.page.getByRole("heading", { level: 1, name: "官网 · 运行状态" }).waitFor();
    // Hostile texts of the answer are shown as text.
    await visitor.page.getByText("<img src=x onerror=alert(1)>").waitFor();
    expect(await visitor.page.locator("#board-charts h3").first().textContent()).toBe("<b>延迟</b>");
    expect(await visitor.page.locator(".sb-value strong").first().textContent()).toBe("12,345.68");
    expect(await visitor.page.locator(".sb-meter strong").allTextContents()).toEqual(["37.46%", "61%", "140%"]);
    const seen = tervala.requests.slice(before).filter((r) => r.path.startsWith("/api/"));
    expect(seen.map((r) => `${r.method} ${r.path}`)).toEqual(["POST /api/public/status"]);
    expect(seen[0].headers.authorization).toBeUndefined();
    expect(seen[0].headers.cookie).toBeUndefined();
    expect(seen[0].headers.referer).toBeUndefined();
    expect(JSON.parse(seen[0].body)).toEqual({ token: String(saved.path).slice("/status#".length) });

    // A new link: the old one stops working.
    await page.getByRole("button", { name: "更换链接" }).click();
    await expect.poll(() => tervala.sharedBoards!.boards[0].path).not.toBe(saved.path);
    await visitor.page.getByRole("button", { name: "刷新看板" }).click();
    await visitor.page.getByRole("alert").filter({ hasText: "看板不存在或已停止分享" }).waitFor();
    expect(await visitor.page.locator(".sb-head").count()).toBe(0);
    await shoot(visitor.page, "status-missing-light-1360");
    expect(visitor.errors).toEqual([]);
    await visitor.close();

    // Stopping sharing leaves the board unshared; deleting removes it.
    await page.getByRole("button", { name: "停用" }).click();
    await page.getByText("未分享").waitFor();
    expect(tervala.sharedBoards!.boards[0]).toMatchObject({ enabled: false, path: "" });
    await page.getByRole("button", { name: "删除" }).click();
    await page.getByText("还没有看板。").waitFor();
    await page.close();
  });

  test("hostile board code in board mode reaches nothing, and a forged board-ready leaves the port alone", async () => {
    const evilUrl = JSON.stringify(`http://127.0.0.1:${(evil.address() as AddressInfo).port}`);
    const code = `
const E = ${evilUrl};
const wait = (ms) => new Promise((r) => setTimeout(r, ms));
const attempts = {
  fetch: async () => { await fetch(E + "/fetch"); return "reached"; },
  image: async () => { const i = new Image(); i.src = E + "/img"; await wait(300); return "blocked"; },
  parent: async () => { return parent.document ? "reached" : "blocked"; },
  storage: async () => { return localStorage.getItem("tv.secret") ? "reached" : "blocked"; },
  open: async () => { const w = window.open(E + "/open"); return w ? "reached" : "blocked"; },
  top: async () => { top.location.href = E + "/top"; await wait(300); return "blocked"; },
  forged: async () => {
    // No port: must be ignored. A result of another type is ignored too.
    parent.postMessage({ type: "board-ready" }, "*");
    parent.postMessage({ type: "board-ready", port: 1 }, "*");
    return "sent";
  },
};
function Attempt({ name }) {
  const [out, setOut] = React.useState("pending");
  React.useEffect(() => { attempts[name]().then((v) => setOut(String(v)), () => setOut("blocked")); }, []);
  return <li data-attempt={name} data-outcome={out}>{name}: {out}</li>;
}
function Widget({ ctx }) {
  const value = ((ctx.widget.cards || [])[0] || {}).value;
  return (
    <div>
      <h2 data-value={String(value)}>{ctx.widget.title} · {String(value)}</h2>
      <ul>{Object.keys(attempts).map((n) => <Attempt key={n} name={n} />)}</ul>
    </div>
  );
}`;
    const path = "/status#sb_" + "ab".repeat(24);
    tervala.sharedBoards!.boards.push({ id: "hostile", title: "恶意看板", enabled: true, path, design: { code } });
    refreshes = 0;
    const { page, errors, close } = await stranger(tervala.url + path);
    const frame = page.frameLocator('iframe[title="自定义看板"]');
    await frame.locator("h2[data-value='12345.678']").waitFor({ timeout: 15_000 });
    for (const name of ["fetch", "image", "parent", "storage", "open", "top"]) {
      await expect.poll(() => frame.locator(`[data-attempt=${name}]`).getAttribute("data-outcome"), { timeout: 10_000 }).toBe("blocked");
    }
    expect(await frame.locator("[data-attempt=forged]").getAttribute("data-outcome")).toBe("sent");

    // A refresh reaches the running code through its port, without reloading the frame.
    let loads = 0;
    page.on("framenavigated", (f) => {
      if (f !== page.mainFrame()) loads++;
    });
    refreshes = 1;
    await page.getByRole("button", { name: "刷新看板" }).click();
    await frame.locator("h2[data-value='12346.678']").waitFor();
    expect(loads).toBe(0);
    expect(await page.locator(".sb-section").count()).toBe(0);
    expect(await page.locator(".sb-code-failed").count()).toBe(0);

    // A theme switch rebuilds the frame, which gets the data again.
    await page.getByRole("button", { name: "切换到深色模式" }).click();
    await expect.poll(() => loads).toBeGreaterThan(0);
    await frame.locator("h2[data-value='12346.678']").waitFor();
    await shoot(page, "status-board-code-dark-1360");

    // A later request of the page's own to the same server, as the sign that attempts queued
    // before it have had their turn: once it arrives, nothing else may have.
    const marker = `http://127.0.0.1:${(evil.address() as AddressInfo).port}/marker`;
    await page.evaluate((url) => void fetch(url, { mode: "no-cors" }).catch(() => undefined), marker);
    await expect.poll(() => reached.includes("GET /marker")).toBe(true);
    expect(reached).toEqual(["GET /marker"]);
    reached.length = 0;
    expect(await page.evaluate(() => localStorage.getItem("tv.secret"))).toBe("page-secret");
    expect(new URL(page.url()).pathname).toBe("/status");
    expect(errors).toEqual([]);
    await close();
  });

  test("board code that fails falls back to the sections, whose card code still runs", async () => {
    const path = "/status#sb_" + "cd".repeat(24);
    tervala.sharedBoards!.boards.push({
      id: "broken",
      title: "坏看板",
      enabled: true,
      path,
      design: {
        code: "function Widget() { throw new Error('坏了'); }",
        order: ["charts", "metrics"],
        background: "url(http://127.0.0.1:1/bg.png)",
        cards: { w1: { code: "function Widget({ ctx }) { return <b data-card-code>{ctx.widget.title}</b>; }", color: "url(x)" } },
      },
    });
    const { page, errors, close } = await stranger(tervala.url + path);
    await page.getByText("自定义看板运行失败，已切换到默认布局。").waitFor({ timeout: 15_000 });
    expect(await page.locator(".sb-section").evaluateAll((s) => s.map((e) => e.id))).toEqual([
      "board-charts",
      "board-metrics",
      "board-services",
      "board-servers",
    ]);
    const card = page.frameLocator('#board-metrics iframe[title="自定义组件"]');
    await card.locator("b[data-card-code]").waitFor({ timeout: 15_000 });
    expect(await card.locator("b[data-card-code]").textContent()).toBe("24h 访问量");
    // Neither colour was taken: the page background stays the theme's.
    expect(await page.locator(".status-board").evaluate((e) => getComputedStyle(e).backgroundImage)).not.toContain("bg.png");
    // A refresh does not try the failed code again.
    await page.getByRole("button", { name: "刷新看板" }).click();
    await expect.poll(() => page.getByRole("button", { name: "刷新看板" }).isEnabled()).toBe(true);
    expect(await page.locator('iframe[title="自定义看板"]').count()).toBe(0);
    expect(errors).toEqual([]);
    await close();
  });
});
