import { mkdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { seriousViolations } from "./axe";
import { launchBrowser } from "./browser.mjs";
import { startFixtureServer, type FixtureServer } from "./fixtures/tervala-server";
import { openSignedIn, type SignedInSetup } from "./open-signed-in";
import { nextFrames } from "./next-frames";
import { SHOT_SIZES } from "./shot-sizes";
import { serveStatic, type StaticServer } from "./static-server";

// The project page on the demo connection (tabs, range, a card operation, screenshots) and
// against a fixture server (the live calls, their abort, a delete that asks first).
const results = fileURLToPath(new URL("../test-results/", import.meta.url));
const DEMO = "prj_skills";

const fixtureProject = {
  summary: {
    project: { id: "fx/1", name: "<b>夹具项目</b>", description: "x".repeat(400), tags: ["生产", 3, null] },
    status: "down",
    resources: [{ id: "r1", kind: "cdn", name: "edge", projectIds: ["fx/1"] }],
    collectors: "none",
    tasks24h: { total: "9" },
    openAlerts: 2,
  },
  board: [
    { id: "w/1", type: "stat", title: "<img src=x onerror=alert(1)>", size: "huge", config: { view: { columns: "6" } }, data: { value: "12" } },
    { id: "w2", type: "gauge", title: "磁盘", size: "xl", config: { max: "100" }, data: { value: 140 } },
    { id: "w3", type: "chart", title: "宽图", config: { view: { columns: 13 } }, data: { series: "none" } },
  ],
};

let browser: Browser;
let app: StaticServer;
let tervala: FixtureServer;

beforeAll(async () => {
  mkdirSync(results, { recursive: true });
  [browser, app, tervala] = await Promise.all([
    launchBrowser(),
    serveStatic(),
    startFixtureServer({
      routes: {
        "GET /api/projects/fx%2F1": { json: fixtureProject },
        // slower than the indicator's 9 s patience
        "POST /api/projects/fx%2F1/live": { json: { ...fixtureProject, live: { total: 1, fresh: 1, lastRun: new Date().toISOString() } }, delayMs: 10_000 },
        "DELETE /api/widgets/w%2F1": { json: { ok: true } },
        "PATCH /api/widgets/w%2F1": { json: { ok: true } },
        "PATCH /api/widgets/w2": { json: { ok: true } },
        "GET /api/overview": { json: { projects: [] } },
      },
    }),
  ]);
});
afterAll(async () => {
  await browser?.close();
  await Promise.all([app?.close(), tervala?.close()]);
});

async function open(path: string, { server = false, ...setup }: Omit<SignedInSetup, "server"> & { server?: boolean } = {}): Promise<Page> {
  const page = await openSignedIn(browser, app.url, path, { ...setup, server: server ? tervala : undefined });
  await page.locator(".project-head, .project-page .notice.error").first().waitFor();
  return page;
}

/** What each tab shows on the demo connection: its feature, or its marked placeholder. */
const content = (page: Page, tab: string) =>
  ({
    board: page.locator(".project-board"),
    alerts: page.locator(".project-alerts"),
    tasks: page.getByRole("button", { name: /上报接口|接入任务上报/ }),
    delivery: page.locator(".delivery"),
    agent: page.locator(".agent-embed .conversation"),
    collectors: page.locator(".project-collectors"),
    resources: page.locator(".project-resources"),
    memory: page.locator(".memory-tab"),
  })[tab] ?? page.locator(".tab-pending");

const liveCalls = () => tervala.requests.filter((r) => r.method === "POST" && r.path.startsWith("/api/projects/fx%2F1/live"));

describe("on the demo connection", () => {
  test("each tab has its address and content; the range choice keeps to the board and its query", async () => {
    const page = await open("/projects/" + DEMO + "?range=7d");
    const tabs = page.getByRole("tab");
    const names = (await tabs.allTextContents()).map((t) => t.replace(/\d+$/, ""));
    expect(names).toEqual(["面板", "链路与资源", "采集器", "业务任务", "告警", "仓库与工单", "记忆与规则", "Agent"]);
    const ids = ["board", "resources", "collectors", "tasks", "alerts", "delivery", "memory", "agent"];
    for (let i = ids.length - 1; i >= 0; i--) {
      await tabs.nth(i).click();
      const path = "/projects/" + DEMO + (ids[i] === "board" ? "" : "/" + ids[i]);
      await page.waitForURL((url) => url.pathname === path && url.search === "?range=7d");
      await expect.poll(() => tabs.nth(i).getAttribute("aria-selected")).toBe("true");
      await content(page, ids[i]).first().waitFor();
      expect(await page.getByRole("combobox", { name: "监控时间范围" }).count()).toBe(ids[i] === "board" ? 1 : 0);
    }
    // keyboard: arrows move between tabs
    await tabs.nth(0).focus();
    await page.keyboard.press("ArrowRight");
    await page.waitForURL((url) => url.pathname.endsWith("/resources"));

    await tabs.nth(0).click();
    const range = page.getByRole("combobox", { name: "监控时间范围" });
    await range.selectOption("30d");
    await page.waitForURL((url) => url.search === "?range=30d");
    await range.selectOption("24h");
    await page.waitForURL((url) => url.search === "" && url.pathname === "/projects/" + DEMO);
    await page.locator(".project-live[data-live]").waitFor();
    await page.close();
  });

  test.each([
    ["on the demo", false],
    ["against a server", true],
  ] as const)("a card's menu works from the keyboard and its operation goes through without an error, %s", async (_name, server) => {
    // A server of its own, so that its requests stay out of the other tests' counts.
    const own = server
      ? await startFixtureServer({
          routes: {
            "GET /api/projects/fx%2F1": { json: fixtureProject },
            "POST /api/projects/fx%2F1/live": { json: { ...fixtureProject, live: { total: 1, fresh: 1, lastRun: new Date().toISOString() } } },
            "PATCH /api/widgets/w%2F1": { json: { ok: true } },
            "GET /api/overview": { json: { projects: [] } },
          },
        })
      : undefined;
    const page = await openSignedIn(browser, app.url, own ? "/projects/fx%2F1" : "/projects/" + DEMO, { server: own });
    await page.locator(".project-head").waitFor();
    // Each request the page saw answered: a change ends with its write answered and the board read again.
    const finished: string[] = [];
    page.on("requestfinished", (r) => finished.push(r.method() + " " + new URL(r.url()).pathname));
    const card = page.locator(".grid .widget").first();
    const menu = card.getByRole("button", { name: "组件菜单" });
    await menu.focus();
    await page.keyboard.press("ArrowDown");
    const item = card.getByRole("menuitem", { name: "切换宽度" });
    await item.waitFor();
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    await item.focus();
    await page.keyboard.press("Enter");
    await expect.poll(() => card.getByRole("menu").count()).toBe(0);
    await expect.poll(() => menu.evaluate((button) => button === document.activeElement)).toBe(true);
    if (own) {
      // The change is over once its answer came and the board was read again: no error toast by then.
      const refreshedAfterWrite = () => {
        const at = finished.indexOf("PATCH /api/widgets/w%2F1");
        return at >= 0 && finished.slice(at + 1).includes("GET /api/projects/fx%2F1");
      };
      await expect.poll(refreshedAfterWrite).toBe(true);
      await nextFrames(page);
      expect(await page.locator(".toast.error").count()).toBe(0);
    }
    await page.close();
    await own?.close();
  });

  test.each(["light", "dark"] as const)("the page with its menu open has no serious finding in the %s theme", async (theme) => {
    const page = await open("/projects/" + DEMO, { theme });
    await page.locator(".project-live[data-live]").waitFor();
    await page.getByRole("button", { name: "更多" }).click();
    await page.getByRole("menu", { name: "项目操作" }).waitFor();
    expect(await seriousViolations(page)).toEqual([]);
    for (const tab of ["alerts", "tasks"]) {
      await page.getByRole("tab", { name: tab === "alerts" ? /告警/ : /业务任务/ }).click();
      await content(page, tab).first().waitFor();
      expect(await seriousViolations(page)).toEqual([]);
    }
    await page.getByRole("button", { name: "项目 Agent" }).click();
    await page.locator(".agent-embed .conversation").waitFor();
    await page.screenshot({ path: `${results}project-page-agent-${theme}-1360.png` });
    expect(await seriousViolations(page)).toEqual([]);
    await page.close();
  });

  test("screenshots light and dark at 1360 and 700 px", async () => {
    for (const [theme, width] of SHOT_SIZES) {
      const page = await open("/projects/" + DEMO, { theme, width });
      await page.locator(".project-live[data-live]").waitFor();
      // A code widget's frame mounts once it comes into view.
      await page.locator(".widget-sandbox").first().scrollIntoViewIfNeeded();
      await page.locator(".widget-sandbox iframe").first().waitFor();
      await page.waitForTimeout(800);
      await page.evaluate(() => window.scrollTo(0, 0));
      await page.screenshot({ path: `${results}project-page-${theme}-${width}.png`, fullPage: true });
      await page.screenshot({ path: `${results}project-page-${theme}-${width}-top.png` });
      // What the pictures show is reachable in both themes at both widths.
      expect(await seriousViolations(page)).toEqual([]);
      await page.close();
    }
  });
});

describe("against a fixture server", () => {
  test("the live call is made at once, aborted after 9 s, and made again on the next beat", async () => {
    const page = await open("/projects/fx%2F1", { server: true });
    expect(await page.locator(".project-title").textContent()).toContain("<b>夹具项目</b>");
    await expect.poll(() => page.locator(".project-live").textContent()).toBe("采集中");
    await page.getByText("连接中断").waitFor({ timeout: 15_000 });
    const calls = liveCalls();
    expect(calls.map((c) => c.path)).toEqual(["/api/projects/fx%2F1/live?range=24h"]);
    // 5 s after the start the first call was still open: no second call was made over it
    await expect.poll(() => liveCalls().length, { timeout: 8_000 }).toBe(2);
    expect(await page.evaluate(() => document.body.innerText.includes("undefined") || document.body.innerText.includes("NaN"))).toBe(false);
    await page.close();
  });

  test("switching width sends the next size: xl wraps to sm, an unknown size goes to sm", async () => {
    const page = await open("/projects/fx%2F1", { server: true });
    const patches = () => tervala.requests.filter((r) => r.method === "PATCH").map((r) => r.path + " " + r.body);
    for (const name of ["磁盘", "<img src=x onerror=alert(1)>"]) {
      const card = page.getByRole("region", { name });
      await card.getByRole("button", { name: "组件菜单" }).click();
      await card.getByRole("menuitem", { name: "切换宽度" }).click();
    }
    await expect.poll(patches).toEqual(['/api/widgets/w2 {"size":"sm"}', '/api/widgets/w%2F1 {"size":"sm"}']);
    await page.close();
  });

  test("deleting a widget asks first, naming it, and sends the delete only on yes", async () => {
    const page = await open("/projects/fx%2F1", { server: true });
    const questions: string[] = [];
    let answer = false;
    page.on("dialog", (dialog) => {
      questions.push(dialog.message());
      void (answer ? dialog.accept() : dialog.dismiss());
    });
    const deletes = () => tervala.requests.filter((r) => r.method === "DELETE").map((r) => r.path);
    const card = page.locator(".grid .widget").first();
    for (const yes of [false, true]) {
      answer = yes;
      await card.getByRole("button", { name: "组件菜单" }).click();
      await card.getByRole("menuitem", { name: "删除组件" }).click();
    }
    await expect.poll(deletes).toEqual(["/api/widgets/w%2F1"]);
    expect(questions).toEqual(["删除组件「<img src=x onerror=alert(1)>」？", "删除组件「<img src=x onerror=alert(1)>」？"]);
    await page.close();
  });
});
