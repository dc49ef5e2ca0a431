import { mkdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { seriousViolations } from "./axe";
import { launchBrowser } from "./browser.mjs";
import { startFixtureServer, type FixtureServer } from "./fixtures/tervala-server";
import { openSignedIn, type SignedInSetup } from "./open-signed-in";
import { SHOT_SIZES } from "./shot-sizes";
import { serveStatic, type StaticServer } from "./static-server";

// The projects page on the demo connection (search, filter, open, create) and against a fixture
// server (the POST body, failures, hostile rows).
const results = fileURLToPath(new URL("../test-results/", import.meta.url));

const LONG = "超".repeat(120) + "w".repeat(180);

const hostileRows = [
  {
    project: { id: "x/../../servers/local", name: "<script>window.hacked=1</script>", description: LONG, tags: "生产" },
    status: "down",
    openAlerts: "9",
    tasks24h: { failed: -1 },
    resources: [{ id: "r1", kind: "cdn", name: LONG, provider: LONG, upstream: "r1" }],
    collectors: null,
    pinnedData: [{ type: "stat", title: LONG, config: { unit: LONG }, data: { value: 123456789012, spark: "x" } }],
    lastActivity: { at: "2026-01-01T00:00:00Z", text: LONG },
  },
  {
    project: { id: "plain", name: LONG, description: "普通项目", tags: ["网关"] },
    status: "ok",
    resources: [],
    collectors: [],
    pinnedData: [
      {
        type: "stat",
        title: "今日营收",
        config: { unit: "元", view: { miniCode: "function Widget({ ctx }) { return <b className='rev'>{ctx.fmt(ctx.widget.value)} {ctx.unit}</b>; }" } },
        data: { value: 123456 },
      },
    ],
  },
];

let browser: Browser;
let app: StaticServer;
let tervala: FixtureServer;

beforeAll(async () => {
  mkdirSync(results, { recursive: true });
  [browser, app, tervala] = await Promise.all([
    launchBrowser(),
    serveStatic(),
    startFixtureServer({ routes: { "GET /api/overview": { json: { kpi: {}, projects: hostileRows } } } }),
  ]);
});
afterAll(async () => {
  await browser?.close();
  await Promise.all([app?.close(), tervala?.close()]);
});

async function open(path: string, { server = false, ...setup }: Omit<SignedInSetup, "server"> & { server?: boolean } = {}): Promise<Page> {
  const page = await openSignedIn(browser, app.url, path, { ...setup, server: server ? tervala : undefined });
  await page.locator(".lanes, .projects-page .empty-state, .notice.error").first().waitFor();
  return page;
}

const laneNames = (page: Page) => page.locator(".lane-slot:not([hidden]) .lane-name-text").allTextContents();
const pathOf = (page: Page) => new URL(page.url()).pathname;

describe("on the demo connection", () => {
  test("search, status filter and abnormal first narrow and order the lanes; 详情 opens the project", async () => {
    const page = await open("/projects");
    const all = await laneNames(page);
    expect(all.length).toBeGreaterThanOrEqual(4);
    expect(await page.locator(".projects-count").textContent()).toBe(String(all.length));

    const search = page.getByRole("searchbox", { name: "搜索项目或标签" });
    await search.fill("  CLOUDFLARE ");
    await expect.poll(() => laneNames(page)).toEqual(["开发者文档"]);
    await search.fill("无此项目");
    await expect.poll(() => page.getByRole("heading", { name: "没有匹配的项目" }).count()).toBe(1);
    // the badge still counts every project
    expect(await page.locator(".projects-count").textContent()).toBe(String(all.length));
    await search.fill("");

    await page.getByRole("combobox", { name: "项目状态" }).selectOption("down");
    await expect.poll(() => laneNames(page)).toEqual(["技能市场"]);
    await page.getByRole("combobox", { name: "项目状态" }).selectOption("");

    const toggle = page.getByRole("button", { name: "异常优先" });
    await toggle.click();
    expect(await toggle.getAttribute("aria-pressed")).toBe("true");
    const ranks = await page
      .locator(".lane-slot:not([hidden]) .lane")
      .evaluateAll((lanes) => lanes.map((l) => ["down", "warn", "unknown", "ok"].findIndex((s) => l.classList.contains(s))));
    expect(ranks).toEqual([...ranks].sort((a, b) => a - b));

    await page.getByRole("link", { name: "详情 · 进入 开发者文档" }).click();
    await page.waitForURL(/\/projects\/[^/]+$/);
    expect(pathOf(page)).not.toBe("/projects");
    await page.close();
  });

  test("a new project is created, opened, and listed when coming back", async () => {
    const page = await open("/projects");
    await page.getByRole("button", { name: "新建项目" }).click();
    const dialog = page.getByRole("dialog", { name: "新建项目" });
    const create = dialog.getByRole("button", { name: "创建" });
    expect(await create.isDisabled()).toBe(true);
    await dialog.getByLabel("项目名").fill("会员中心");
    await dialog.getByLabel("一句话说明（可选）").fill("会员与积分");
    await dialog.getByLabel("项目名").press("Enter");
    await page.waitForURL((url) => url.pathname.startsWith("/projects/") && url.pathname.length > "/projects/".length);
    await expect.poll(() => dialog.count()).toBe(0);
    await page.getByRole("link", { name: "项目", exact: true }).first().click();
    await expect.poll(() => laneNames(page)).toContain("会员中心");
    await page.close();
  });

  test.each(["light", "dark"] as const)("the open dialog has no serious finding in the %s theme", async (theme) => {
    const page = await open("/projects", { theme });
    await page.getByRole("button", { name: "新建项目" }).click();
    await page.getByRole("dialog", { name: "新建项目" }).waitFor();
    expect(await seriousViolations(page)).toEqual([]);
    await page.close();
  });

  test("the top bar's new-project button on the overview opens the same dialog", async () => {
    const page = await browser.newPage({ viewport: { width: 1360, height: 900 } });
    await page.addInitScript(() => localStorage.setItem("tv.active", "demo"));
    await page.goto(app.url + "/");
    await page.locator(".topbar").getByRole("button", { name: "新建项目" }).click();
    const dialog = page.getByRole("dialog", { name: "新建项目" });
    await dialog.waitFor();
    await expect.poll(() => dialog.getByLabel("项目名").evaluate((input) => input === document.activeElement)).toBe(true);
    await dialog.getByRole("button", { name: "取消" }).click();
    expect(await dialog.count()).toBe(0);
    await page.close();
  });

  test.each(SHOT_SIZES)("screenshot in the %s theme at %d px", async (theme, width) => {
    const page = await open("/projects", { theme, width });
    await page.locator(".lane").first().waitFor();
    await page.screenshot({ path: `${results}projects-${theme}-${width}.png`, fullPage: true });
    expect(await seriousViolations(page)).toEqual([]);
    if (width === 1360) {
      await page.getByRole("button", { name: "新建项目" }).click();
      await page.getByRole("dialog", { name: "新建项目" }).waitFor();
      await page.screenshot({ path: `${results}projects-dialog-${theme}.png` });
      expect(await seriousViolations(page)).toEqual([]);
    }
    await page.close();
  });
});

describe("against a server", () => {
  test.each([1360, 700])("hostile rows render as text without overflowing at %d px", async (width) => {
    const page = await open("/projects", { server: true, width });
    expect(await page.locator(".lane").count()).toBe(2);
    expect(await page.evaluate(() => (window as { hacked?: number }).hacked)).toBeUndefined();
    expect(await page.locator(".lane-name-text").first().textContent()).toBe("<script>window.hacked=1</script>");
    const overflow = await page.evaluate(() => {
      const wide = [...document.querySelectorAll<HTMLElement>(".lane")].filter((l) => l.scrollWidth > l.clientWidth + 1);
      return { page: document.documentElement.scrollWidth > window.innerWidth, lanes: wide.length };
    });
    expect(overflow).toEqual({ page: false, lanes: 0 });
    // the id stays one path segment in every link
    const hrefs = await page
      .locator(".lane")
      .first()
      .locator("a")
      .evaluateAll((links) => [...new Set(links.map((a) => a.getAttribute("href")))]);
    expect(hrefs).toEqual(["/projects/x%2F..%2F..%2Fservers%2Flocal"]);
    if (width === 1360) {
      // the mini view of its own runs in a sandboxed frame, with the widget's data and unit
      const frame = page.frameLocator('.lane iframe[title="自定义组件"]');
      expect(await frame.locator("b.rev").textContent()).toBe("12.3万 元");
      await page.screenshot({ path: `${results}projects-hostile.png`, fullPage: true });
    }
    await page.close();
  });

  async function submitNew(page: Page, name: string, description: string) {
    await page.getByRole("button", { name: "新建项目" }).click();
    const dialog = page.getByRole("dialog", { name: "新建项目" });
    await dialog.getByLabel("项目名").fill(name);
    await dialog.getByLabel("一句话说明（可选）").fill(description);
    await dialog.getByRole("button", { name: "创建" }).click();
    return dialog;
  }

  const posts = () => tervala.requests.filter((r) => r.method === "POST" && r.path === "/api/projects");

  test("a failure shows the server's message and keeps the dialog with its input", async () => {
    tervala.route("POST /api/projects", { status: 409, json: { error: "项目名已存在" } });
    const page = await open("/projects", { server: true });
    const before = posts().length;
    const dialog = await submitNew(page, "  支付中台 ", "");
    await page.getByRole("alert").filter({ hasText: "项目名已存在" }).waitFor();
    expect(await dialog.getByLabel("项目名").inputValue()).toBe("  支付中台 ");
    expect(pathOf(page)).toBe("/projects");
    expect(
      posts()
        .slice(before)
        .map((r) => JSON.parse(r.body)),
    ).toEqual([{ name: "  支付中台 ", description: "" }]);
    await page.close();
  });

  test("an answer without an id keeps the dialog; one with an id opens the project by its encoded id", async () => {
    tervala.route("POST /api/projects", { json: { name: "支付中台" } });
    const page = await open("/projects", { server: true });
    const dialog = await submitNew(page, "支付中台", "收单与结算");
    await page.getByRole("alert").filter({ hasText: "没有返回项目 id" }).waitFor();
    expect(pathOf(page)).toBe("/projects");
    expect(await dialog.getByLabel("一句话说明（可选）").inputValue()).toBe("收单与结算");

    tervala.route("POST /api/projects", { json: { id: "new/../../servers/local", name: "支付中台" } });
    await dialog.getByRole("button", { name: "创建" }).click();
    await page.waitForURL((url) => url.pathname !== "/projects");
    expect(pathOf(page)).toBe("/projects/new%2F..%2F..%2Fservers%2Flocal");
    expect(posts().at(-1)?.body).toBe(JSON.stringify({ name: "支付中台", description: "收单与结算" }));
    await page.close();
  });
});
