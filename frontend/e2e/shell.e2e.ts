import { mkdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { launchBrowser } from "./browser.mjs";
import { startFixtureServer, type FixtureServer } from "./fixtures/tervala-server";
import { serveStatic, type StaticServer } from "./static-server";

const shots = fileURLToPath(new URL("../test-results/", import.meta.url));

let browser: Browser;
let app: StaticServer;
let tervala: FixtureServer;

beforeAll(async () => {
  mkdirSync(shots, { recursive: true });
  [browser, app, tervala] = await Promise.all([
    launchBrowser(),
    serveStatic(),
    startFixtureServer({ routes: { "GET /api/overview": { json: { kpi: { openAlerts: 3 }, projects: [] } } } }),
  ]);
});
afterAll(async () => {
  await browser?.close();
  await Promise.all([app?.close(), tervala?.close()]);
});

interface Setup {
  active?: "demo" | "server";
  theme?: "light" | "dark";
  width?: number;
  desktop?: boolean;
}

/** A page whose storage is prepared before the first script of the app runs. */
async function open(path: string, setup: Setup = {}): Promise<Page> {
  const page = await browser.newPage({ viewport: { width: setup.width ?? 1360, height: 880 } });
  await page.addInitScript(
    ({ active, theme, url, token, desktop }) => {
      if (window !== window.top) return; // init scripts run in every frame too; a sandboxed widget frame has no storage (nor the host's bridge)
      if (desktop) (window as unknown as { __tervala: unknown }).__tervala = { call: () => Promise.resolve(null) };
      if (sessionStorage.getItem("prepared")) return; // storage is prepared before the first load only
      sessionStorage.setItem("prepared", "1");
      localStorage.clear();
      if (theme) localStorage.setItem("tv.theme", theme);
      if (active === "demo") localStorage.setItem("tv.active", "demo");
      if (active === "server") {
        localStorage.setItem("tv.connections", JSON.stringify([{ id: "srv00001", name: "测试服务端", url, token, kind: "server" }]));
        localStorage.setItem("tv.active", "srv00001");
      }
    },
    { ...setup, url: tervala.url, token: tervala.token },
  );
  await page.goto(app.url + path);
  await page.locator(".connect-page, .frame, .frame-alone, .status-board").first().waitFor();
  return page;
}

const pathOf = (page: Page) => new URL(page.url()).pathname + new URL(page.url()).search;

describe("routes", () => {
  test.each([
    ["/projects/abc", {}, "/connect"],
    ["/no/such/page", {}, "/connect"],
    ["/settings", {}, "/connect"],
    ["/no/such/page", { active: "demo" }, "/"],
    ["/projects/abc/tasks", { active: "demo" }, "/projects/abc/tasks"],
    ["/connect", { active: "demo" }, "/connect"],
    ["/?demo", {}, "/?demo"],
  ] as const)("%s with %o ends at %s", async (path, setup, expected) => {
    const page = await open(path, setup);
    await expect.poll(() => pathOf(page)).toBe(expected);
    if (path === "/?demo") expect(await page.locator(".env-label").textContent()).toBe("演示模式");
    await page.close();
  });

  test.each([
    ["/status#abc", {}],
    ["/status/#abc", { active: "demo" }],
  ] as const)("the public board at %s shows with %o", async (path, setup) => {
    const page = await open(path, setup);
    expect(pathOf(page)).toBe(path.split("#")[0]);
    // "abc" is no share token: refused before any request, without the frame of signed-in pages.
    await page.getByRole("alert").filter({ hasText: "分享链接无效" }).waitFor();
    expect(await page.locator(".frame").count()).toBe(0);
    expect(await page.locator("body").innerText()).not.toContain("abc");
    await page.close();
  });

  test("/health shows its page alone, without rail, bars or drawer", async () => {
    const page = await open("/health", { active: "demo" });
    await page.getByRole("heading", { name: "系统健康总览", level: 1 }).waitFor();
    expect(await page.locator(".rail, .topbar, .tabbar").count()).toBe(0);
    await page.close();
  });

  test("pages loaded on demand arrive", async () => {
    const page = await open("/settings", { active: "demo" });
    await page.getByRole("heading", { name: "设置", level: 1 }).waitFor();
    await page.close();
  });
});

describe("theme", () => {
  test("a dark choice survives a reload from the first frame, before any script of the app", async () => {
    const page = await open("/connect");
    await page.getByRole("button", { name: "切换到深色模式" }).click();
    await page.getByRole("button", { name: "切换到亮色模式" }).waitFor();
    await page.route("**/assets/*.js", (route) => route.abort());
    await page.reload();
    expect(await page.evaluate(() => document.getElementById("root")!.childElementCount)).toBe(0);
    expect(await page.getAttribute("html", "data-theme")).toBe("dark");
    expect(await page.getAttribute('meta[name="theme-color"]', "content")).toBe("#0a0a0a");
    await page.close();
  });
});

describe("toasts", () => {
  test("info 2.8 s, error 5.2 s, two in a row stacked", async () => {
    const context = await browser.newContext();
    await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: app.url });
    const page = await context.newPage();
    await page.clock.install();
    await page.goto(app.url + "/connect");
    await page.clock.pauseAt(Date.now() + 60_000); // time moves only when the test says so
    const copy = page.getByRole("button", { name: "复制命令" });
    const toasts = page.locator(".toast");

    await copy.click();
    await copy.click();
    await expect.poll(() => toasts.count()).toBe(2);
    const [a, b] = await Promise.all([toasts.nth(0).boundingBox(), toasts.nth(1).boundingBox()]);
    expect(b!.y).toBeGreaterThanOrEqual(a!.y + a!.height);
    await page.clock.runFor(2799);
    expect(await toasts.count()).toBe(2);
    await page.clock.runFor(1);
    await expect.poll(() => toasts.count()).toBe(0);

    await page.evaluate(() => Object.defineProperty(navigator, "clipboard", { value: undefined }));
    await copy.click();
    await expect.poll(() => page.locator(".toast.error").count()).toBe(1);
    await page.clock.runFor(5199);
    expect(await page.locator(".toast.error").count()).toBe(1);
    await page.clock.runFor(1);
    await expect.poll(() => toasts.count()).toBe(0);
    await context.close();
  });
});

describe("frame", () => {
  test("the demo environment link always reads 演示模式 with an ok lamp", async () => {
    const page = await open("/", { active: "demo" });
    const link = page.locator(".env-link");
    expect(await link.locator(".env-label").textContent()).toBe("演示模式");
    expect(await link.locator(".lamp").getAttribute("class")).toBe("lamp ok");
    expect(await link.getAttribute("title")).toBe("演示数据不保存，点击切换连接");
    expect(await link.getAttribute("href")).toBe("/connect");
    await page.close();
  });

  test("a server's link follows its live stream; the badge and the refresh come from its overview", async () => {
    const page = await open("/", { active: "server" });
    const label = page.locator(".env-label");
    await expect.poll(() => label.textContent()).toBe("测试服务端");
    expect(await page.locator(".env-link .lamp").getAttribute("class")).toBe("lamp ok");
    await expect.poll(() => page.locator(".rail .nav-badge").textContent()).toBe("3");
    expect(await page.getByRole("link", { name: /^告警\s?（3）$/ }).count()).toBe(1);

    const reads = () => tervala.requests.filter((r) => r.path === "/api/overview").length;
    const before = reads();
    await page.getByRole("button", { name: "刷新数据" }).click();
    await expect.poll(reads).toBeGreaterThan(before);

    tervala.send({ type: "alert", data: { status: "firing", count: 1, title: "CPU 过高" } });
    await page.getByText("告警：CPU 过高").waitFor();

    tervala.refuseStreams(50);
    tervala.drop();
    await expect.poll(() => label.textContent()).toBe("正在重连");
    expect(await page.locator(".env-link .lamp").getAttribute("class")).toBe("lamp warn");
    tervala.refuseStreams(0);
    await page.close();
  });

  test("the Agent button: absent on Agent pages, 快速提问 on project pages; the drawer closes on the overlay and on leaving", async () => {
    const page = await open("/", { active: "demo" });
    const agent = page.getByRole("button", { name: "打开 Agent" });
    expect(await agent.textContent()).toBe("Agent");
    await agent.click();
    const drawer = page.getByRole("dialog", { name: "Agent" });
    // The demo's Agent has sessions of its own: the drawer opens the newest, with its composer.
    await drawer.locator(".conversation").waitFor();
    await drawer.getByRole("textbox").first().waitFor();
    await page.waitForFunction(() => document.getAnimations().every((a) => a.playState !== "running"));
    await page.screenshot({ path: `${shots}shell-drawer-light-1360.png` });
    await page.locator(".drawer-overlay").click({ position: { x: 40, y: 400 } });
    await expect.poll(() => drawer.count()).toBe(0);

    await page.goto(app.url + "/projects/p1");
    expect(await agent.textContent()).toBe("快速提问");
    await agent.click();
    await drawer.getByRole("button", { name: "查看当前项目的健康状况" }).waitFor();
    await page.keyboard.press("Escape");
    await expect.poll(() => drawer.count()).toBe(0);
    await agent.click();
    await drawer.waitFor();
    await page.evaluate(() => {
      history.pushState(null, "", "/projects/p1/tasks");
      dispatchEvent(new PopStateEvent("popstate"));
    });
    await expect.poll(() => drawer.count()).toBe(0);

    for (const path of ["/projects/p1/agent", "/agent"]) {
      await page.goto(app.url + path);
      await page.locator(".frame").waitFor();
      expect(await agent.count()).toBe(0);
    }
    await page.close();
  });

  test("the new-project button shows on / only", async () => {
    const page = await open("/", { active: "demo" });
    await expect.poll(() => page.getByRole("button", { name: "新建项目" }).count()).toBe(1);
    await page.getByRole("link", { name: "服务器" }).first().click();
    await expect.poll(() => pathOf(page)).toBe("/servers");
    // The address changes before React re-renders the top bar, so wait for the render.
    await expect.poll(() => page.locator(".rail-link.active").textContent()).toBe("服务器");
    expect(await page.getByRole("button", { name: "新建项目" }).count()).toBe(0);
    await page.close();
  });

  test("narrow windows swap the rail for a tab bar of seven", async () => {
    const page = await open("/", { active: "demo", width: 700 });
    expect(await page.locator(".rail").isVisible()).toBe(false);
    expect(await page.locator(".tabbar").isVisible()).toBe(true);
    await expect.poll(() => page.locator(".tabbar-link").allTextContents()).toEqual(["总控台", "项目", "服务器", "看板", "2告警（2）", "Agent", "外置 Agent"]);
    for (const hidden of [".topbar-agent", ".topbar-refresh", ".topbar-product"]) {
      expect(await page.locator(hidden).isVisible(), hidden).toBe(false);
    }
    for (const shown of [".topbar-logo", ".topbar-settings", ".env-product"]) {
      expect(await page.locator(shown).isVisible(), shown).toBe(true);
    }
    expect(await page.locator(".topbar-new span").isVisible()).toBe(false);
    await page.close();
  });

  test("inside the desktop client the bars move the window and make room for its controls", async () => {
    const page = await open("/", { active: "demo", desktop: true, width: 900 });
    expect(await page.getAttribute("html", "data-client")).toBe("desktop");
    // what the desktop shell reports for its title-bar controls
    await page.evaluate(() => document.documentElement.style.setProperty("--titlebar-inset-right", "90px"));
    const style = (selector: string, prop: string) =>
      page
        .locator(selector)
        .first()
        .evaluate((el, p) => getComputedStyle(el).getPropertyValue(p).trim(), prop);
    expect(await style(".topbar", "--app-region")).toBe("drag");
    expect(await style(".rail", "--app-region")).toBe("drag");
    expect(await style(".topbar-refresh", "--app-region")).toBe("no-drag");
    expect(await style(".env-link", "--app-region")).toBe("no-drag");
    expect(await style(".topbar", "padding-right")).toBe("114px");
    expect(await page.locator(".topbar-agent").isVisible()).toBe(false);
    expect(await page.locator(".topbar-new span").isVisible()).toBe(false);
    await page.goto(app.url + "/connect");
    expect(await style(".connect-dragbar", "--app-region")).toBe("drag");
    expect(await style(".connect-dragbar", "height")).toBe("48px");
    await page.close();
  });
});

describe("screenshots", () => {
  test.each([
    ["connect", "light", 1360],
    ["connect", "dark", 1360],
    ["connect", "light", 700],
    ["connect", "dark", 700],
    ["frame", "light", 1360],
    ["frame", "dark", 1360],
    ["frame", "light", 700],
    ["frame", "dark", 700],
  ] as const)("%s in %s at %i px", async (view, theme, width) => {
    const page = await open(view === "connect" ? "/connect" : "/", { theme, width, active: view === "frame" ? "demo" : undefined });
    if (view === "frame") await page.locator(".nav-badge").first().waitFor({ state: "attached" });
    await page.evaluate(() => document.fonts.ready);
    await page.screenshot({ path: `${shots}shell-${view}-${theme}-${width}.png`, fullPage: view === "connect" });
    expect(await page.getAttribute("html", "data-theme")).toBe(theme === "dark" ? "dark" : null);
    await page.close();
  });
});
