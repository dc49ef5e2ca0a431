import { mkdirSync, rmSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { Browser, BrowserContext, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { launchBrowser } from "./browser.mjs";
import { seriousViolations } from "./axe";
import { startFixtureServer, type FixtureServer } from "./fixtures/tervala-server";
import { buildProjectTabsHarness } from "./project-tabs-harness/build-harness";
import { serveStatic, type StaticServer } from "./static-server";

const shots = fileURLToPath(new URL("../test-results/", import.meta.url));
let browser: Browser;
let app: StaticServer;
let harness: StaticServer;
let tervala: FixtureServer;
let harnessDir = "";

const PROJECT = "prj/gw 1";
const PROJECT_PATH = "/api/projects/prj%2Fgw%201";
const iso = (sAgo: number) => new Date(Date.now() - sAgo * 1000).toISOString();
const secs = (sAgo: number) => Math.floor(Date.now() / 1000) - sAgo;

const firing = {
  id: "alt/1",
  projectId: PROJECT,
  title: "网关 5xx 升高",
  message: "5xx 比例连续 3 轮超过 5%",
  status: "firing",
  severity: "critical",
  count: 3,
  createdAt: iso(600),
  updatedAt: iso(60),
  failedProbes: [secs(120), secs(90), secs(60)],
  deliveries: [
    { at: iso(60), phase: "firing", channel: "短信", status: "accepted", messageId: "sms-778" },
    { at: iso(50), phase: "firing", channel: "", status: "unconfirmed" },
  ],
};
const acked = { ...firing, id: "alt-2", title: "磁盘使用率过高", severity: "warning", status: "acked", count: 1, failedProbes: [], deliveries: [] };

function projectAnswer(alerts: unknown[], rules: unknown[]) {
  return {
    summary: { project: { id: PROJECT, name: "网关", ingestToken: "tvk_it's_$(secret)" } },
    alerts,
    rules,
    ingestUrl: "https://tv.example.com/api/ingest/prj_gw/",
  };
}
const RULE = { id: "rule/disk", name: "磁盘使用率过高", metric: "srv.disk_pct", op: ">", threshold: 85, for: 2, severity: "critical" };

const GROUPS = ["skill", "report", "etl"];
const STATUSES = ["running", "queued", "success", "failed", "cancelled"];
const TASKS = Array.from({ length: 45 }, (_, i) => ({
  id: "tsk_" + i,
  externalId: "run-" + String(i).padStart(3, "0"),
  name: (i === 7 ? "月度对账" : "日报生成 ") + i,
  group: GROUPS[i % 3],
  status: STATUSES[i % 5],
  progress: (i * 7) % 100,
  message: i % 4 === 0 ? "" : "第 " + i + " 批数据",
  startedAt: iso(3725 + i * 60),
  finishedAt: i % 5 >= 2 ? iso(i * 60) : undefined,
  updatedAt: iso(i * 60),
}));

beforeAll(async () => {
  mkdirSync(shots, { recursive: true });
  harnessDir = await buildProjectTabsHarness();
  [browser, app, harness, tervala] = await Promise.all([
    launchBrowser(),
    serveStatic(),
    serveStatic(harnessDir),
    startFixtureServer({
      routes: {
        "GET /api/overview": { json: { projects: [{ project: { id: PROJECT, name: "网关" } }] } },
        "GET /api/alerts?status=open": { json: [firing, acked] },
        "GET /api/alerts?status=": { json: [firing, acked] },
        "POST /api/alerts/alt%2F1/ack": { json: { ok: true } },
        "POST /api/alerts/alt-2/resolve": { status: 409, json: { error: "告警已被其他人关闭" } },
        [`GET ${PROJECT_PATH}`]: { json: projectAnswer([firing, acked], [RULE]) },
        "DELETE /api/rules/rule%2Fdisk": { json: { ok: true } },
        "GET /api/tasks?project=prj%2Fgw%201&limit=200": { json: TASKS },
      },
    }),
  ]);
}, 120_000);
afterAll(async () => {
  await browser?.close();
  await Promise.all([app?.close(), harness?.close(), tervala?.close()]);
  if (harnessDir) rmSync(harnessDir, { recursive: true, force: true });
});

type Connection = "demo" | "server";

async function context(theme: "light" | "dark" = "light", width = 1360): Promise<BrowserContext> {
  const ctx = await browser.newContext({ viewport: { width, height: 900 }, timezoneId: "Asia/Shanghai", reducedMotion: "reduce" });
  await ctx.addInitScript((dark) => {
    if (dark) localStorage.setItem("tv.theme", "dark");
  }, theme === "dark");
  return ctx;
}

/** The app at a path, signed in to the demo or the fixture server. */
async function openApp(ctx: BrowserContext, path: string, connection: Connection): Promise<Page> {
  const page = await ctx.newPage();
  await page.addInitScript(
    ({ connection, url, token }) => {
      if (window !== window.top) return; // init scripts run in every frame too; a sandboxed widget frame has no storage
      if (sessionStorage.getItem("prepared")) return;
      sessionStorage.setItem("prepared", "1");
      if (connection === "demo") localStorage.setItem("tv.active", "demo");
      else {
        localStorage.setItem("tv.connections", JSON.stringify([{ id: "srv00001", name: "测试服务端", url, token, kind: "server" }]));
        localStorage.setItem("tv.active", "srv00001");
      }
    },
    { connection, url: tervala.url, token: tervala.token },
  );
  await page.goto(app.url + path);
  return page;
}

/** The harness with one project tab, on the demo or the fixture server. */
async function openTab(ctx: BrowserContext, tab: "alerts" | "tasks", connection: Connection, project = PROJECT, theme = "light"): Promise<Page> {
  const page = await ctx.newPage();
  const where = connection === "demo" ? "demo" : `server=${encodeURIComponent(tervala.url)}&token=${tervala.token}`;
  await page.goto(`${harness.url}/?tab=${tab}&project=${encodeURIComponent(project)}&theme=${theme}&${where}`);
  return page;
}

const requests = (method: string, path: string) => tervala.requests.filter((r) => r.method === method && r.path === path).length;

/** Runs `look` in a fresh context for each theme at 1360 and 700 px. */
async function eachLook(look: (ctx: BrowserContext, theme: "light" | "dark", width: number) => Promise<void>) {
  for (const theme of ["light", "dark"] as const) {
    for (const width of [1360, 700]) {
      const ctx = await context(theme, width);
      await look(ctx, theme, width);
      await ctx.close();
    }
  }
}

async function shoot(page: Page, name: string) {
  await page.evaluate(() => document.fonts.ready);
  await page.screenshot({ path: `${shots}${name}.png`, fullPage: true });
}

describe("alert centre", () => {
  test("on the demo connection: open and all alerts, light and dark, wide and narrow, readable", async () => {
    await eachLook(async (ctx, theme, width) => {
      const page = await openApp(ctx, "/alerts", "demo");
      await page.locator(".alert-row").first().waitFor();
      expect(await page.locator(".alert-row").count()).toBe(2);
      // the project names come with the overview, which may arrive after the alerts
      await expect
        .poll(() => page.locator(".alert-row .alert-line").allTextContents())
        .toEqual(["技能市场 · 技能包构建失败：SQL 优化器", "开放平台网关 · sh-gw-1 磁盘使用率超过 85%×14"]);
      if (theme === "light" && width === 1360) {
        await page.getByRole("tab", { name: "全部" }).click();
        await expect.poll(() => page.locator(".alert-row").count()).toBe(3);
        await page.getByRole("tab", { name: "未处理" }).click();
        await expect.poll(() => page.locator(".alert-row").count()).toBe(2);
      }
      expect(await seriousViolations(page)).toEqual([]);
      await shoot(page, `alerts-centre-${theme}-${width}`);
    });
  });

  test("against a server: the delivery record, acknowledge, a failed close, and all statuses", async () => {
    const ctx = await context();
    const page = await openApp(ctx, "/alerts", "server");
    const first = page.locator(".alert-row").first();
    await first.waitFor();
    await expect.poll(() => first.locator(".alert-line").textContent()).toBe("网关 · 网关 5xx 升高连续 3 轮");
    expect(await first.getByRole("link", { name: "网关" }).getAttribute("href")).toBe("/projects/prj%2Fgw%201");
    await first.locator("summary").click();
    expect(await first.locator("summary").textContent()).toBe("首次检测和 2 次重试均失败 · 通知记录");
    const record = await first.locator(".delivery-body").innerText();
    expect(record).toMatch(/^触发轮次\u3000\d\d:\d\d:\d\d → \d\d:\d\d:\d\d → \d\d:\d\d:\d\d\n/);
    expect(record).toContain("告警通知 · 短信 · 已受理 · 消息 ID sms-778");
    expect(record).toContain("告警通知 · 未确认受理");
    expect(record).toContain("短信送达状态请凭消息 ID 在服务商后台查询。");
    expect(await seriousViolations(page)).toEqual([]);
    await shoot(page, "alerts-centre-server-light-1360");

    // acknowledge: the server now answers the alert as acknowledged; the open record stays open
    const reads = requests("GET", "/api/alerts?status=open");
    tervala.route("GET /api/alerts?status=open", { json: [{ ...firing, status: "acked" }, acked] });
    await first.getByRole("button", { name: "确认" }).click();
    await expect.poll(() => requests("POST", "/api/alerts/alt%2F1/ack")).toBe(1);
    await expect.poll(() => first.getByRole("button").allTextContents()).toEqual(["关闭"]);
    expect(requests("GET", "/api/alerts?status=open")).toBeGreaterThan(reads);
    expect(await first.locator("details").getAttribute("open")).toBe("");
    expect(await first.locator(".pill").textContent()).toBe("已确认");

    // a failed close shows the server's message
    await page.locator(".alert-row").nth(1).getByRole("button", { name: "关闭" }).click();
    await page.getByText("告警已被其他人关闭").waitFor();
    expect(tervala.requests.find((r) => r.method === "POST" && r.path === "/api/alerts/alt-2/resolve")?.body).toBe("{}");

    await page.getByRole("tab", { name: "全部" }).click();
    await expect.poll(() => requests("GET", "/api/alerts?status=")).toBe(1);
    await ctx.close();
  });
});

describe("project alerts tab", () => {
  test("against a server: hand-over to the Agent with its draft, and rule deletion that asks first", async () => {
    const ctx = await context();
    const page = await openTab(ctx, "alerts", "server");
    await page.locator(".alert-row").first().waitFor();
    expect(await page.locator(".alert-row .alert-line").allTextContents()).toEqual(["网关 5xx 升高×3", "磁盘使用率过高"]);
    expect(await page.locator(".rule-line").textContent()).toBe("srv.disk_pct > 85 · 连续 2 次");
    expect(await seriousViolations(page)).toEqual([]);

    const asked: string[] = [];
    let agree = false;
    page.on("dialog", (d) => {
      asked.push(d.message());
      void (agree ? d.accept() : d.dismiss());
    });
    await page.getByRole("button", { name: "删除规则" }).click();
    await expect.poll(() => asked).toEqual(["删除阈值规则「磁盘使用率过高」？"]);
    expect(requests("DELETE", "/api/rules/rule%2Fdisk")).toBe(0);
    agree = true;
    tervala.route(`GET ${PROJECT_PATH}`, { json: projectAnswer([firing, acked], []) });
    await page.getByRole("button", { name: "删除规则" }).click();
    await expect.poll(() => requests("DELETE", "/api/rules/rule%2Fdisk")).toBe(1);
    await page.getByText("阈值规则").waitFor({ state: "detached" });

    await page.locator(".alert-row").first().getByRole("link", { name: "让 Agent 排查" }).click();
    const agent = page.locator("[data-agent]");
    await agent.waitFor();
    expect(await agent.getAttribute("data-agent")).toBe("/projects/prj%2Fgw%201/agent");
    expect(await agent.textContent()).toBe(
      "请只读排查告警 alt/1（网关 5xx 升高），核实关联仓库和故障时的版本，生成一份可交给 Codex 的工单。不要修改或重启生产服务。",
    );
    await ctx.close();
  });

  test("on the demo connection: alerts and the gateway's rule, light and dark, wide and narrow", async () => {
    await eachLook(async (ctx, theme, width) => {
      const page = await openTab(ctx, "alerts", "demo", "prj_gateway", theme);
      await page.locator(".rule-row").waitFor();
      expect(await page.locator(".alert-row .alert-line").allTextContents()).toEqual(["sh-gw-1 磁盘使用率超过 85%×14"]);
      expect(await page.locator(".rule-line").textContent()).toBe("srv.sh1.disk_pct > 85 · 连续 2 次");
      expect(await seriousViolations(page)).toEqual([]);
      await shoot(page, `alerts-tab-demo-${theme}-${width}`);
    });
  });
});

describe("task board", () => {
  test("against a server: paging, search, status and group filters, details and the copied command", async () => {
    const ctx = await context();
    await ctx.grantPermissions(["clipboard-read", "clipboard-write"], { origin: harness.url });
    const page = await openTab(ctx, "tasks", "server");
    const cards = page.locator(".task-card");
    await cards.first().waitFor();
    expect(await cards.count()).toBe(20);
    // active first: the nine running tasks, then the nine queued ones
    expect(await cards.evaluateAll((c) => c.slice(0, 10).map((e) => e.getAttribute("data-status")))).toEqual([...Array(9).fill("running"), "queued"]);
    await page.getByRole("button", { name: "加载更多（还有 25 条）" }).click();
    expect(await cards.count()).toBe(40);
    await page.getByRole("button", { name: "加载更多（还有 5 条）" }).click();
    expect(await cards.count()).toBe(45);

    const search = page.getByRole("searchbox", { name: "搜索任务" });
    await search.fill("月度");
    await expect.poll(() => cards.count()).toBe(1);
    expect(await page.locator(".task-summary").innerText()).toMatch(/全部任务\s*1/);
    await search.fill("RUN-01");
    await expect.poll(() => cards.count()).toBe(10);

    await page.locator(".task-summary").getByRole("button", { name: /失败/ }).click();
    await expect.poll(() => cards.count()).toBe(2);
    await page.getByRole("combobox", { name: "任务分组" }).selectOption("etl");
    await expect.poll(() => cards.count()).toBe(0);
    await page.getByText("没有符合条件的任务").waitFor();
    await page.getByRole("button", { name: "清除筛选" }).click();
    await expect.poll(() => cards.count()).toBe(45);
    await shoot(page, "tasks-tab-server-light-1360");

    await cards.first().click();
    const dialog = page.getByRole("dialog", { name: "任务详情" });
    await dialog.waitFor();
    const detail = await dialog.innerText();
    expect(detail).toContain("已运行");
    expect(detail).toMatch(/结束时间\s*—/);
    expect(await seriousViolations(page)).toEqual([]);
    await shoot(page, "tasks-detail-server-light-1360");
    await dialog.getByRole("button", { name: "复制任务 ID" }).click();
    await page.getByText("已复制任务 ID").waitFor();
    await page.keyboard.press("Escape");

    await page.getByRole("button", { name: "上报接口" }).click();
    const report = page.getByRole("dialog", { name: "任务上报接口" });
    expect(await report.locator("pre").textContent()).toContain('-H "Authorization: Bearer $TERVALA_INGEST_TOKEN"');
    expect(await seriousViolations(page)).toEqual([]);
    await shoot(page, "tasks-report-server-light-1360");
    await report.getByRole("button", { name: "复制完整命令（含密钥）" }).click();
    await page.getByText("已复制含密钥的命令，请勿发送到对话中").waitFor();
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    expect(copied).toBe(
      `curl -X POST 'https://tv.example.com/api/ingest/prj_gw/tasks' -H 'Authorization: Bearer tvk_it'"'"'s_$(secret)' -H 'Content-Type: application/json' -d '{"externalId":"run-001","name":"日报生成","group":"skill","status":"running","progress":40,"message":"正在整理数据"}'`,
    );
    await ctx.close();
  });

  test("on the demo connection: the skill builds, light and dark, wide and narrow, readable", async () => {
    await eachLook(async (ctx, theme, width) => {
      const page = await openTab(ctx, "tasks", "demo", "prj_skills", theme);
      await page.locator(".task-card").first().waitFor();
      expect(await page.locator(".task-card").count()).toBe(14);
      expect(await page.locator(".task-summary").innerText()).toMatch(/全部任务\s*14[\s\S]*运行中\s*1[\s\S]*排队中\s*1[\s\S]*已完成\s*11[\s\S]*失败\s*1/);
      expect(await page.locator(".task-card").first().getAttribute("data-status")).toBe("running");
      expect(await page.getByRole("progressbar", { name: "任务进度" }).getAttribute("aria-valuenow")).toBe("64");
      expect(await seriousViolations(page)).toEqual([]);
      await shoot(page, `tasks-tab-demo-${theme}-${width}`);
    });
  });
});
