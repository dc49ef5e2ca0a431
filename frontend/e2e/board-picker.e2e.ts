import { mkdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { seriousViolations } from "./axe";
import { browserAndApp } from "./browser-and-app";
import { startFixtureServer, type FixtureServer } from "./fixtures/tervala-server";
import { openSignedIn } from "./open-signed-in";

// The settings page's board picker: on the demo a project's widget opened in the editor and a
// home widget added and offered afterwards; against a server the reads and the home creation
// path; screenshots and the axe check in both themes.
const shots = fileURLToPath(new URL("../test-results/picker/", import.meta.url));

const suite = browserAndApp();
let tervala: FixtureServer;

const FIXTURE_WIDGET = { id: "fx-w/1", projectId: "fx/1", type: "stat", title: "夹具组件", size: "sm", config: { unit: "次" }, data: {}, updatedAt: "t1" };

beforeAll(async () => {
  mkdirSync(shots, { recursive: true });
  tervala = await startFixtureServer();
  tervala.route("GET /api/settings", { json: { version: "1.0", updateAPI: false } });
  tervala.route("GET /api/update", { json: { phase: "idle", current: "1.0", latest: "1.0", available: false } });
  tervala.route("GET /api/channels", { json: [] });
  tervala.route("GET /api/agent/status", { json: { engine: "", installing: false, ompPath: "", ompVersion: "", probeError: "", exitErr: "", log: "" } });
  tervala.route("GET /api/overview", { json: { projects: [{ project: { id: "fx/1", name: "夹具项目" } }, { project: null }], board: null } });
  tervala.route("GET /api/projects/fx%2F1", { json: { summary: { project: { id: "fx/1", name: "夹具项目" } }, board: [FIXTURE_WIDGET, "x"] } });
  tervala.route("GET /api/metrics?project=fx%2F1", { json: ["fx.visits", 3] });
  tervala.route("POST /api/projects/overview/widgets", (req) => ({
    json: { ...JSON.parse(req.body), id: "fx-new", projectId: "", data: {}, updatedAt: "t2" },
  }));
});
afterAll(async () => {
  await tervala?.close();
});

async function open(server: boolean, theme: "light" | "dark" = "light"): Promise<Page> {
  const page = await openSignedIn(suite.browser, suite.server.url, "/settings", { server: server ? tervala : undefined, theme, width: 1360 });
  await page.getByRole("heading", { name: "看板组件" }).waitFor();
  return page;
}

const picker = (page: Page) => page.locator("section", { has: page.getByRole("heading", { name: "看板组件", exact: true }) });
const dialog = (page: Page) => page.getByRole("dialog");
const heading = (page: Page) => dialog(page).getByRole("heading", { level: 2 }).textContent();
const options = (page: Page, label: string) => picker(page).getByLabel(label).locator("option").allTextContents();

describe("on the demo connection", () => {
  test("a project's chosen widget opens in the editor with that project's home-card code", async () => {
    const page = await open(false);
    await expect.poll(() => options(page, "选择看板")).toContain("技能市场");
    await picker(page).getByLabel("选择看板").selectOption({ label: "技能市场" });
    await expect.poll(() => options(page, "选择组件")).toContain("hk-web-1 磁盘");
    await picker(page).getByLabel("选择组件").selectOption({ label: "hk-web-1 磁盘" });
    await picker(page).getByRole("button", { name: "自定义组件" }).click();
    await expect.poll(() => heading(page)).toBe("自定义组件 · hk-web-1 磁盘");
    // the fold for the home card's code is there only for a project's widget
    await dialog(page).getByText("首页置顶卡片 · 独立 JSX").waitFor();
    await page.close();
  });

  test("添加组件 on home opens the editor for a new widget, which lands on the home board", async () => {
    const page = await open(false);
    await expect.poll(() => options(page, "选择组件")).not.toEqual(["加载中…"]);
    await picker(page).getByRole("button", { name: "添加组件" }).click();
    await expect.poll(() => heading(page)).toBe("添加图表组件");
    expect(await dialog(page).getByText("首页置顶卡片 · 独立 JSX").count()).toBe(0);
    await dialog(page).getByLabel("组件标题").fill("首页新图表");
    await dialog(page).getByLabel("指标所属项目").selectOption({ label: "技能市场" });
    const metric = dialog(page).getByLabel("采集指标");
    await expect.poll(() => metric.locator("option").count()).toBeGreaterThan(3);
    await metric.selectOption({ index: 1 });
    await dialog(page).getByRole("button", { name: "保存到看板" }).click();
    await page.getByText("已保存到服务端看板").waitFor();
    await expect.poll(() => dialog(page).count()).toBe(0);
    await expect.poll(() => options(page, "选择组件")).toContain("首页新图表");
    await page.close();
  });

  test.each(["light", "dark"] as const)("no serious violation and a screenshot in the %s theme at 1360 px", async (theme) => {
    const page = await open(false, theme);
    await picker(page).getByLabel("选择看板").selectOption({ label: "技能市场" });
    await expect.poll(() => options(page, "选择组件")).toContain("hk-web-1 磁盘");
    await page.waitForFunction(() => document.querySelectorAll(".sk-bar").length === 0);
    expect(await seriousViolations(page)).toEqual([]);
    await picker(page).screenshot({ path: `${shots}board-picker-${theme}-1360.png` });
    await page.screenshot({ path: `${shots}settings-${theme}-1360.png`, fullPage: true });
    await page.close();
  });
});

describe("against a server", () => {
  test("reads the project's board by its encoded id and creates a home widget at the overview's board", async () => {
    const page = await open(true);
    await expect.poll(() => options(page, "选择看板")).toEqual(["首页总控台", "夹具项目"]);
    expect(await options(page, "选择组件")).toEqual(["暂无组件"]);
    expect(await picker(page).getByRole("button", { name: "自定义组件" }).isDisabled()).toBe(true);

    await picker(page).getByLabel("选择看板").selectOption({ label: "夹具项目" });
    await expect.poll(() => options(page, "选择组件")).toEqual(["夹具组件"]);
    expect(tervala.requests.some((r) => r.method === "GET" && r.path === "/api/projects/fx%2F1?range=24h")).toBe(true);

    await picker(page).getByLabel("选择看板").selectOption({ label: "首页总控台" });
    await expect.poll(() => options(page, "选择组件")).toEqual(["暂无组件"]);
    await picker(page).getByRole("button", { name: "添加组件" }).click();
    await dialog(page).getByLabel("组件标题").fill("首页图表");
    await dialog(page).getByLabel("指标所属项目").selectOption({ label: "夹具项目" });
    await expect.poll(() => dialog(page).getByLabel("采集指标").locator("option").allTextContents()).toContain("fx.visits");
    await dialog(page).getByLabel("采集指标").selectOption("fx.visits");
    await dialog(page).getByRole("button", { name: "保存到看板" }).click();
    await expect
      .poll(() => tervala.requests.filter((r) => r.method === "POST" && r.path === "/api/projects/overview/widgets").map((r) => JSON.parse(r.body)))
      .toMatchObject([{ type: "chart", title: "首页图表", config: { series: [{ project: "fx/1", metric: "fx.visits" }] } }]);
    await page.close();
  });
});
