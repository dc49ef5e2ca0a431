import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { seriousViolations } from "./axe";
import { browserAndApp } from "./browser-and-app";
import { startFixtureServer, type FixtureServer } from "./fixtures/tervala-server";

// The cockpit at "/": on the demo connection, and on a server of our own whose usage board has
// eleven projects in bytes.
const suite = browserAndApp();
const results = fileURLToPath(new URL("../test-results/", import.meta.url));
let tervala: FixtureServer;

const HOUR = 3600;
const now = Math.floor(Date.now() / 1000);
const to = Math.floor(now / HOUR) * HOUR + 1800;
const from = to - 24 * HOUR;
const bars = 25;
const names = ["官网", "商城", "文档", "下载站", "图床", "API 网关", "后台", "博客", "状态页", "镜像站", "测试环境"];

function usageAnswer() {
  const projects = names.map((name, i) => ({ project: { id: `p${i}`, name }, status: i === 3 ? "down" : i === 7 ? "warn" : "ok" }));
  const sources = names.map((_, i) => ({
    project: `p${i}`,
    metric: "cdn.bytes",
    label: `p${i} 流量`,
    values: Array.from({ length: bars }, (_, b) => (i === 10 ? 0.004 : (11 - i) * (1 + Math.sin(b / 3 + i) / 2))),
  }));
  return {
    kpi: {
      projects: 11,
      projectStatus: { ok: 9, warn: 1, down: 1 },
      servers: 2,
      serverStatus: { ok: 2 },
      collectors: { total: 20 },
      tasks24h: { success: 5, total: 6 },
      openAlerts: 0,
    },
    projects,
    board: [
      {
        id: "u1",
        type: "chart",
        title: "项目流量",
        config: { unit: "GB", kind: "area" },
        data: { series: [], from, to, breakdown: { from, to, step: HOUR, updatedAt: now - 120, sources } },
      },
    ],
    activity: [],
    alerts: [],
  };
}

beforeAll(async () => {
  tervala = await startFixtureServer({ routes: { "GET /api/overview": { json: usageAnswer() } } });
});
afterAll(() => tervala?.close());

async function open(theme: "light" | "dark", width: number, server?: FixtureServer): Promise<Page> {
  const page = await suite.browser.newPage({ viewport: { width, height: 900 }, reducedMotion: "reduce" });
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.addInitScript(
    ({ t, url }) => {
      if (window !== window.top) return; // init scripts run in every frame too; a sandboxed widget frame has no storage
      if (sessionStorage.getItem("prepared")) return;
      sessionStorage.setItem("prepared", "1");
      localStorage.clear();
      localStorage.setItem("tv.theme", t);
      if (url) {
        localStorage.setItem("tv.connections", JSON.stringify([{ id: "fixture1", name: "测试", url, token: "tvk_fixture_key", kind: "server" }]));
        localStorage.setItem("tv.active", "fixture1");
      } else localStorage.setItem("tv.active", "demo");
    },
    { t: theme, url: server?.url ?? "" },
  );
  await page.goto(suite.server.url + "/");
  await page.locator(".usage-board").waitFor();
  await page.waitForFunction(() => document.querySelectorAll("[aria-busy='true']").length === 0, undefined, { timeout: 10_000 });
  expect(errors).toEqual([]);
  return page;
}

const rankingNames = (page: Page) => page.locator(".usage-rank-main .name").allTextContents();

describe("overview on the demo connection", () => {
  test("the usage board switches range, picks a bar and shows its tooltip", async () => {
    const page = await open("light", 1360);
    const group = page.getByRole("group", { name: /柱形按项目堆叠/ });
    expect(await group.getByRole("button").count()).toBeGreaterThan(20);
    expect(await rankingNames(page)).toHaveLength(3);

    await page.getByRole("button", { name: "7 天" }).click();
    await expect.poll(() => page.locator(".usage-x span").first().textContent(), { timeout: 10_000 }).toMatch(/^\d\d\/\d\d$/);
    expect(await group.getByRole("button").count()).toBe(7);
    const last = group.getByRole("button").last();
    expect(await last.getAttribute("aria-label")).toContain(" · 统计中");

    await group.getByRole("button").nth(2).hover();
    await expect.poll(() => page.locator(".usage-tip").count()).toBe(1);
    await group.getByRole("button").nth(2).click();
    await expect.poll(() => page.getByRole("button", { name: "取消时段筛选" }).count()).toBe(1);
    await page.keyboard.press("Escape");
    await expect.poll(() => page.getByRole("button", { name: "取消时段筛选" }).count()).toBe(0);
    await page.close();
  });

  for (const theme of ["light", "dark"] as const) {
    for (const width of [1360, 700]) {
      test(`${theme} at ${width} px: no serious finding; screenshot`, async () => {
        const page = await open(theme, width);
        if (width === 700) {
          const fold = page.getByRole("button", { name: /项目概况/ });
          await fold.click();
          expect(await fold.getAttribute("aria-expanded")).toBe("true");
        }
        expect(await seriousViolations(page)).toEqual([]);
        await page.screenshot({ path: `${results}overview-demo-${theme}-${width}.png`, fullPage: true });
        await page.close();
      });
    }
  }
});

describe("overview on a server with eleven projects in bytes", () => {
  test("ranks three of eleven, scales bytes and sums the rest in the tooltip", async () => {
    const page = await open("light", 1360, tervala);
    expect(await rankingNames(page)).toEqual(["官网", "商城", "文档"]);
    expect(await page.locator(".usage-info strong").textContent()).toMatch(/ (GB|TB)$/);
    await page.getByRole("button", { name: "查看全部 11 个项目" }).click();
    const all = await rankingNames(page);
    expect(all).toHaveLength(11);
    expect(all[10]).toBe("测试环境");
    // 0.004 GB per bar over 25 bars: 100 MB, and a share below 0.1 %.
    expect(await page.locator(".usage-rank-main").last().textContent()).toContain("100 MB<0.1%");

    await page
      .getByRole("group", { name: /柱形按项目堆叠/ })
      .getByRole("button")
      .nth(3)
      .hover();
    await expect.poll(() => page.locator(".usage-tip .usage-tip-row .name").allTextContents()).toContain("其他 8 个项目");
    expect(await page.locator(".dial line").count()).toBe(60);

    for (const theme of ["light", "dark"] as const) {
      if (theme === "dark") {
        await page.evaluate(() => localStorage.setItem("tv.theme", "dark"));
        await page.reload();
        await page.locator(".usage-board").waitFor();
      }
      expect(await seriousViolations(page)).toEqual([]);
      await page.screenshot({ path: `${results}overview-bytes-${theme}-1360.png`, fullPage: true });
    }
    await page.close();
  });
});
