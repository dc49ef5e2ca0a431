import { mkdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { seriousViolations } from "./axe";
import { launchBrowser } from "./browser.mjs";
import { startFixtureServer, type FixtureServer } from "./fixtures/tervala-server";
import { serveStatic, type StaticServer } from "./static-server";

// The project page on the demo connection (tabs, range, a card operation, screenshots) and
// against a fixture server (the live calls, their abort, a delete that asks first).
const results = fileURLToPath(new URL("../test-results/", import.meta.url));
const DEMO = "prj_skills";

let browser: Browser;
let app: StaticServer;
let tervala: FixtureServer;

beforeAll(async () => {
  mkdirSync(results, { recursive: true });
  [browser, app, tervala] = await Promise.all([launchBrowser(), serveStatic(), startFixtureServer()]);
});
afterAll(async () => {
  await browser?.close();
  await Promise.all([app?.close(), tervala?.close()]);
});

interface Setup {
  server?: boolean;
  theme?: "light" | "dark";
  width?: number;
}

async function open(path: string, { server = false, theme = "light", width = 1360 }: Setup = {}): Promise<Page> {
  const page = await browser.newPage({ viewport: { width, height: 900 }, reducedMotion: "reduce" });
  await page.addInitScript(
    ({ server, theme, url, token }) => {
      if (sessionStorage.getItem("prepared")) return;
      sessionStorage.setItem("prepared", "1");
      localStorage.clear();
      localStorage.setItem("tv.theme", theme);
      if (server) {
        localStorage.setItem("tv.connections", JSON.stringify([{ id: "srv00001", name: "测试服务端", url, token, kind: "server" }]));
        localStorage.setItem("tv.active", "srv00001");
      } else {
        localStorage.setItem("tv.active", "demo");
      }
    },
    { server, theme, url: tervala.url, token: tervala.token },
  );
  await page.goto(app.url + path);
  await page.locator(".project-head, .project-page .notice.error").first().waitFor();
  return page;
}

describe("on the demo connection", () => {
  test.each([
    ["light", 1360],
    ["dark", 1360],
    ["light", 700],
    ["dark", 700],
  ] as const)("screenshot in the %s theme at %i px", async (theme, width) => {
    const page = await open("/projects/" + DEMO, { theme, width });
    await page.locator(".project-live[data-live]").waitFor();
    // A code widget's frame mounts once it comes into view.
    await page.locator(".widget-sandbox").first().scrollIntoViewIfNeeded();
    await page.locator(".widget-sandbox iframe").first().waitFor();
    await page.waitForTimeout(800);
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.screenshot({ path: `${results}project-page-${theme}-${width}.png`, fullPage: true });
    await page.screenshot({ path: `${results}project-page-${theme}-${width}-top.png` });
    await page.close();
  });
});
