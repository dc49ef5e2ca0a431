import { mkdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { BrowserContext, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { seriousViolations } from "./axe";
import { browserAndApp } from "./browser-and-app";
import { startFixtureServer, type FixtureServer } from "./fixtures/tervala-server";
import { SHOT_SIZES } from "./shot-sizes";

const shots = fileURLToPath(new URL("../test-results/desktop-notify/", import.meta.url));

const suite = browserAndApp();
let tervala: FixtureServer;

beforeAll(async () => {
  mkdirSync(shots, { recursive: true });
  tervala = await startFixtureServer({
    routes: { "GET /api/overview": { json: { kpi: { openAlerts: 1 }, projects: [{ project: { id: "p/1", name: "支付网关" } }] } } },
  });
});
afterAll(async () => {
  await tervala?.close();
});

interface Setup {
  /** A scripted desktop host recording its calls; CanNotify answers `canNotify`. */
  desktop?: { canNotify: boolean };
  theme?: "light" | "dark";
}

/**
 * A page signed in to the fixture server whose visibility and focus the test sets with
 * `__inView` (a headless browser keeps every page visible), and whose browser notifications are
 * recorded in `__shown`.
 */
async function open(context: BrowserContext, path: string, setup: Setup = {}): Promise<Page> {
  const page = await context.newPage();
  await page.addInitScript(
    ({ url, token, desktop, theme }) => {
      const w = window as unknown as Record<string, unknown>;
      w.__inView = true;
      Object.defineProperty(document, "visibilityState", { get: () => (w.__inView ? "visible" : "hidden") });
      document.hasFocus = () => w.__inView === true;
      if (typeof Notification !== "undefined") {
        const shown: unknown[][] = [];
        w.__shown = shown;
        const Real = Notification;
        w.Notification = class extends Real {
          constructor(title: string, options?: NotificationOptions) {
            super(title, options);
            shown.push([title, options?.body, options?.tag]);
          }
        };
      }
      if (desktop) {
        const calls: unknown[][] = [];
        w.__calls = calls;
        w.__tervala = {
          call(method: string, ...args: unknown[]) {
            calls.push([method, ...args]);
            if (method === "Client.CanNotify") return Promise.resolve(desktop.canNotify);
            if (method === "Client.Notify") return Promise.resolve(desktop.canNotify ? "shown" : "unavailable");
            return Promise.resolve(null);
          },
        };
      }
      if (sessionStorage.getItem("prepared")) return;
      sessionStorage.setItem("prepared", "1");
      localStorage.clear();
      localStorage.setItem("tv.connections", JSON.stringify([{ id: "srv00001", name: "测试服务端", url, token, kind: "server" }]));
      localStorage.setItem("tv.active", "srv00001");
      localStorage.setItem("tv.theme", theme);
    },
    { url: tervala.url, token: tervala.token, desktop: setup.desktop ?? null, theme: setup.theme ?? "light" },
  );
  await page.goto(suite.server.url + path);
  return page;
}

const notifyCalls = (page: Page) =>
  page.evaluate(() => ((window as unknown as { __calls: unknown[][] }).__calls ?? []).filter((c) => c[0] === "Client.Notify").map((c) => c[1]));
const shown = (page: Page) => page.evaluate(() => (window as unknown as { __shown: unknown[][] }).__shown);
const setInView = (page: Page, inView: boolean) => page.evaluate((v) => ((window as unknown as { __inView: boolean }).__inView = v), inView);
const firing = (id: string, title: string, projectId?: string) => ({ type: "alert", data: { id, projectId, status: "firing", count: 1, title } });

/** Opens the page and waits until its live stream is open. */
async function openLive(context: BrowserContext, path: string, setup: Setup = {}): Promise<Page> {
  const opened = tervala.streamsOpened;
  const page = await open(context, path, setup);
  await tervala.waitForStreams(opened + 1);
  await page.locator(".env-link .lamp.ok").waitFor();
  return page;
}

describe("desktop notifications of alerts", () => {
  test("in the desktop client: in view the toast alone, out of view the toast and one Client.Notify call", async () => {
    const context = await suite.browser.newContext();
    const page = await openLive(context, "/", { desktop: { canNotify: true } });

    tervala.send(firing("al_1", "在前台"));
    await page.getByText("告警：在前台").waitFor();
    await setInView(page, false);
    tervala.send(firing("al_2", "<b>CPU</b> 过高", "p/1"));
    await page.getByText("告警：<b>CPU</b> 过高").waitFor();
    await expect.poll(() => notifyCalls(page)).toEqual([{ title: "告警：<b>CPU</b> 过高", body: "支付网关", tag: "al_2", path: "/projects/p%2F1/alerts" }]);
    await context.close();
  });

  test("a flood of 1,000 alerts in a second makes five calls and leaves the page working", async () => {
    const context = await suite.browser.newContext();
    const page = await openLive(context, "/", { desktop: { canNotify: true } });
    await setInView(page, false);
    let flood = "";
    for (let i = 0; i < 1000; i++) flood += `data: ${JSON.stringify(firing(`al_${i}`, `洪水 ${i}`))}\n\n`;
    tervala.write(flood);
    await page.getByText("告警：洪水 999", { exact: true }).waitFor();
    const calls = await notifyCalls(page);
    expect(calls.map((c) => (c as { tag: string }).tag)).toEqual(["al_0", "al_1", "al_2", "al_3", "al_4"]);
    // Still working: the rail leads to the alerts page.
    await page.getByRole("link", { name: /^告警/ }).first().click();
    await expect.poll(() => new URL(page.url()).pathname).toBe("/alerts");
    expect(await notifyCalls(page)).toHaveLength(5);
    await context.close();
  });

  test("the desktop switch: on by default, says when the desktop has no notification service, and off sends nothing", async () => {
    const context = await suite.browser.newContext();
    const page = await openLive(context, "/settings", { desktop: { canNotify: false } });
    const toggle = page.getByRole("button", { name: "桌面通知" });
    await expect.poll(() => toggle.getAttribute("aria-pressed")).toBe("true");
    await page.getByText("系统没有可用的通知服务，告警只在窗口内提示。").waitFor();
    await toggle.click();
    await expect.poll(() => toggle.getAttribute("aria-pressed")).toBe("false");
    expect(await page.evaluate(() => localStorage.getItem("tv.notify.srv00001"))).toBe("off");

    await setInView(page, false);
    tervala.send(firing("al_9", "关掉了"));
    await page.getByText("告警：关掉了").waitFor();
    expect(await notifyCalls(page)).toEqual([]);
    await context.close();
  });

  test("in a browser: off by default, nothing shown until switched on with the browser's permission", async () => {
    const context = await suite.browser.newContext();
    await context.grantPermissions(["notifications"], { origin: suite.server.url });
    const page = await openLive(context, "/settings");
    const toggle = page.getByRole("button", { name: "桌面通知" });
    await expect.poll(() => toggle.getAttribute("aria-pressed")).toBe("false");
    await setInView(page, false);
    tervala.send(firing("al_1", "尚未打开"));
    await page.getByText("告警：尚未打开").waitFor();
    expect(await shown(page)).toEqual([]);

    await toggle.click();
    await expect.poll(() => toggle.getAttribute("aria-pressed")).toBe("true");
    expect(await page.evaluate(() => localStorage.getItem("tv.notify.srv00001"))).toBe("on");
    tervala.send(firing("al_2", "已打开", "p/1"));
    await page.getByText("告警：已打开").waitFor();
    await expect.poll(() => shown(page)).toEqual([["告警：已打开", "支付网关", "al_2"]]);
    await context.close();
  });

  test("in a browser that refuses: the switch stays off and says why", async () => {
    const context = await suite.browser.newContext();
    const page = await open(context, "/settings");
    await page.evaluate(() => {
      Notification.requestPermission = () => Promise.resolve("denied");
    });
    const toggle = page.getByRole("button", { name: "桌面通知" });
    await toggle.click();
    await page.getByText("浏览器未允许通知，请在浏览器的网站设置中允许后再打开。").waitFor();
    expect(await toggle.getAttribute("aria-pressed")).toBe("false");
    expect(await page.evaluate(() => localStorage.getItem("tv.notify.srv00001"))).toBeNull();
    await context.close();
  });

  test.each(SHOT_SIZES)("the settings section in %s at %d px, with the desktop's refusal: no serious axe finding", async (theme, width) => {
    const context = await suite.browser.newContext({ viewport: { width, height: 900 }, reducedMotion: "reduce" });
    const page = await open(context, "/settings", { desktop: { canNotify: false }, theme });
    const section = page.locator(".settings-section", { has: page.getByRole("button", { name: "桌面通知" }) });
    await section.getByText("系统没有可用的通知服务，告警只在窗口内提示。").waitFor();
    await section.screenshot({ path: `${shots}desktop-notify-${theme}-${width}.png` });
    expect(await seriousViolations(page)).toEqual([]);
    await context.close();
  });
});
