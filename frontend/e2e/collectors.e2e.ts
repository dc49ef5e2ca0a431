import { mkdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { seriousViolations } from "./axe";
import { browserAndApp } from "./browser-and-app";
import { startFixtureServer, type FixtureServer } from "./fixtures/tervala-server";
import { nextConfirm } from "./next-confirm";
import { openSignedIn, type SignedInSetup } from "./open-signed-in";

// The project page's collectors tab against a fixture server (run, pause, delete asking first, a
// script data source refused and then accepted) and on the demo connection.
const results = fileURLToPath(new URL("../test-results/", import.meta.url));
const PROJECT = "fx/c 1";
const PROJECT_PATH = "/api/projects/fx%2Fc%201";
const iso = (sAgo: number) => new Date(Date.now() - sAgo * 1000).toISOString();

const collectors = [
  {
    id: "col/web",
    name: "官网探测",
    type: "http",
    enabled: true,
    lastStatus: "ok",
    lastMessage: "200 OK · 182 ms",
    lastRun: iso(70),
    interval: 45,
    metricPrefix: "web.",
    config: { url: "https://www.example.com/health" },
    lastValues: Object.fromEntries(Array.from({ length: 10 }, (_, i) => ["latency_p" + i, 100 + i * 7.5])),
  },
  {
    id: "col-src",
    name: "GitHub 星标",
    type: "command",
    enabled: true,
    lastStatus: "down",
    lastMessage: "exit status 1",
    lastRun: iso(4000),
    interval: 3600,
    metricPrefix: "gh.",
    config: { editor: "source", command: 'echo \'{"metrics":{"stars":1}}\'' },
    lastValues: { stars: 12_345 },
  },
  { id: "col-push", name: "订单推送", type: "push", enabled: true, lastStatus: "unknown", metricPrefix: "", config: {}, lastValues: null },
];

// The server's collectors change as the page changes them.
const state = { collectors: structuredClone(collectors) };
const project = () => ({
  summary: { project: { id: PROJECT, name: "采集夹具" }, status: "ok", resources: [], collectors: [], tasks24h: { total: 0 }, openAlerts: 0 },
  collectors: state.collectors,
  board: [],
});

const suite = browserAndApp();
let tervala: FixtureServer;

beforeAll(async () => {
  mkdirSync(results, { recursive: true });
  tervala = await startFixtureServer({
    routes: {
      [`GET ${PROJECT_PATH}`]: () => ({ json: project() }),
      "GET /api/overview": { json: { projects: [] } },
      "POST /api/collectors/col%2Fweb/run": { json: { status: "ok", message: "200 OK · 150 ms" } },
      "POST /api/collectors/col-src/run": { json: { status: "down", message: "exit status 1" } },
      "PATCH /api/collectors/col%2Fweb": (request) => {
        Object.assign(state.collectors[0], JSON.parse(request.body));
        return { json: { ok: true } };
      },
      "DELETE /api/collectors/col-push": () => {
        state.collectors = state.collectors.filter((c) => c.id !== "col-push");
        return { json: { ok: true } };
      },
      [`POST ${PROJECT_PATH}/sources`]: { json: { id: "col-new", status: "ok", values: { stars: 3, forks: 1 } } },
    },
  });
});
afterAll(async () => {
  await tervala?.close();
});

async function open(path: string, setup: SignedInSetup = {}): Promise<Page> {
  const page = await openSignedIn(suite.browser, suite.server.url, path, setup);
  await page.locator(".project-collectors").waitFor();
  return page;
}

const seen = (method: string, path: string) => tervala.requests.filter((r) => r.method === method && r.path === path);
const rows = (page: Page) => page.locator(".collector-row");
const row = (page: Page, name: string) => rows(page).filter({ hasText: name });
const toasts = (page: Page) => page.locator(".toast").allTextContents();

async function shoot(page: Page, name: string) {
  await page.evaluate(() => document.fonts.ready);
  await page.screenshot({ path: `${results}${name}.png`, fullPage: true });
}

describe("against a server", () => {
  test("rows, run, pause, delete asking first, and a script source refused then accepted", async () => {
    const page = await open(`/projects/${encodeURIComponent(PROJECT)}/collectors`, { server: tervala });
    await expect.poll(() => rows(page).count()).toBe(3);
    expect(await page.getByRole("tab", { name: /采集器/ }).textContent()).toBe("采集器3");

    const web = row(page, "官网探测");
    expect(await web.locator(".collector-readings li").count()).toBe(8);
    expect(await web.getByRole("combobox", { name: "采集周期" }).locator("option").first().textContent()).toBe("每 45 秒");
    expect(await row(page, "订单推送").getByRole("combobox").count()).toBe(0);
    expect(await row(page, "订单推送").getByText("等待首次采集").count()).toBe(1);
    expect(await page.locator("body").textContent()).not.toMatch(/undefined|NaN/);

    // run now
    await web.getByRole("button", { name: "采集", exact: true }).click();
    await expect.poll(() => toasts(page)).toContain("官网探测：正常 · 200 OK · 150 ms");
    expect(seen("POST", "/api/collectors/col%2Fweb/run").map((r) => r.body)).toEqual(["{}"]);
    await row(page, "GitHub 星标").getByRole("button", { name: "采集", exact: true }).click();
    await page.locator(".toast.error", { hasText: "GitHub 星标：异常 · exit status 1" }).waitFor();

    // pause: the refreshed record shows it disabled, its icon unknown
    await web.getByRole("button", { name: "启用" }).click();
    await expect.poll(() => seen("PATCH", "/api/collectors/col%2Fweb").map((r) => r.body)).toEqual(['{"enabled":false}']);
    await expect.poll(() => web.locator(".status-icon").getAttribute("aria-label")).toBe("未知");
    expect(await web.getByRole("button", { name: "启用" }).getAttribute("aria-pressed")).toBe("false");

    // delete: refused first, then accepted
    const push = row(page, "订单推送");
    let asked = nextConfirm(page, false);
    await push.getByRole("button", { name: "删除采集器" }).click();
    expect(await asked).toBe("删除采集器「订单推送」？历史数据会保留。");
    asked = nextConfirm(page, true);
    await push.getByRole("button", { name: "删除采集器" }).click();
    await asked;
    await expect.poll(() => rows(page).count()).toBe(2);
    expect(seen("DELETE", "/api/collectors/col-push")).toHaveLength(1);

    // a script data source: the confirmation refused sends nothing; accepted, it posts once
    await page.getByRole("button", { name: "自定义数据源" }).click();
    const dialog = page.getByRole("dialog", { name: "自定义数据源" });
    await dialog.getByText("脚本会以服务进程权限在 Tervala 主机上定时执行。", { exact: false }).waitFor();
    await dialog.getByLabel("周期 · 秒").fill("600");
    asked = nextConfirm(page, false);
    await dialog.getByRole("button", { name: "保存并执行" }).click();
    expect(await asked).toBe("确认以 Tervala 服务进程的权限在本机运行此脚本，并按计划重复执行？");
    expect(await dialog.isVisible()).toBe(true);
    asked = nextConfirm(page, true);
    await dialog.getByRole("button", { name: "保存并执行" }).click();
    await asked;
    await expect.poll(() => toasts(page)).toContain("已采集 github.stars、github.forks");
    expect(await page.getByRole("dialog").count()).toBe(0);
    const posts = seen("POST", `${PROJECT_PATH}/sources`).map((r) => JSON.parse(r.body));
    expect(posts).toHaveLength(1);
    expect(posts[0]).toMatchObject({ name: "GitHub 仓库统计", prefix: "github.", interval: 600, confirmed: true });
    expect(posts[0]).not.toHaveProperty("id");
    expect(posts[0].command).toContain('"User-Agent": "Tervala"');

    expect(await seriousViolations(page)).toEqual([]);
    await page.close();
  });

  test("light and dark, wide and narrow, with the edit dialog open, readable", async () => {
    for (const theme of ["light", "dark"] as const) {
      for (const width of [1360, 700]) {
        state.collectors = structuredClone(collectors);
        const page = await open(`/projects/${encodeURIComponent(PROJECT)}/collectors`, { server: tervala, theme, width });
        await expect.poll(() => rows(page).count()).toBe(3);
        expect(await seriousViolations(page)).toEqual([]);
        await shoot(page, `collectors-server-${theme}-${width}`);
        await row(page, "GitHub 星标").getByRole("button", { name: "编辑脚本" }).click();
        const dialog = page.getByRole("dialog", { name: "编辑脚本" });
        expect(await dialog.getByLabel("采集器名称").inputValue()).toBe("GitHub 星标");
        expect(await dialog.getByLabel("采集脚本").inputValue()).toBe(collectors[1].config.command);
        expect(await seriousViolations(page)).toEqual([]);
        await shoot(page, `collectors-dialog-${theme}-${width}`);
        await page.close();
      }
    }
  });
});

describe("on the demo connection", () => {
  test("a data source is added without asking, runs report, light and dark, wide and narrow", async () => {
    for (const theme of ["light", "dark"] as const) {
      for (const width of [1360, 700]) {
        const page = await open("/projects/prj_skills/collectors", { theme, width });
        await expect.poll(() => rows(page).count()).toBeGreaterThan(2);
        const before = await rows(page).count();
        expect(await page.getByRole("tab", { name: /采集器/ }).textContent()).toBe("采集器" + before);
        if (theme === "light" && width === 1360) {
          const asked: string[] = [];
          page.on("dialog", (d) => {
            asked.push(d.message());
            void d.dismiss();
          });
          await page.getByRole("button", { name: "自定义数据源" }).click();
          const dialog = page.getByRole("dialog", { name: "自定义数据源" });
          await dialog.getByText("演示模式只生成示例数据，不会运行脚本。").waitFor();
          await dialog.getByRole("button", { name: "添加演示数据" }).click();
          await expect.poll(() => toasts(page)).toContain("已添加演示指标，未执行脚本");
          await expect.poll(() => rows(page).count()).toBe(before + 1);
          await row(page, "GitHub 仓库统计").getByText("github.*").waitFor();
          const first = rows(page).first();
          const name = await first.locator(".collector-name").textContent();
          await first.getByRole("button", { name: "采集", exact: true }).click();
          await expect.poll(async () => (await toasts(page)).some((t) => t.startsWith(name + "：正常 · "))).toBe(true);
          expect(asked).toEqual([]);
        }
        expect(await page.locator(".collector-list").textContent()).not.toMatch(/undefined|NaN/);
        expect(await seriousViolations(page)).toEqual([]);
        await shoot(page, `collectors-demo-${theme}-${width}`);
        await page.close();
      }
    }
  });
});
