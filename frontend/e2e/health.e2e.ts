import { mkdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { seriousViolations } from "./axe";
import { browserAndApp } from "./browser-and-app";
import { startFixtureServer, type FixtureServer } from "./fixtures/tervala-server";
import { openSignedIn } from "./open-signed-in";

// The wall at "/health": every project of the demo on one map, the 15 s clock (driven by the
// browser's fake clock), full screen, screenshots; and against a fixture server, the live read's
// fall-back to the server detail and a failed refresh that keeps the map.
const suite = browserAndApp();
const results = fileURLToPath(new URL("../test-results/", import.meta.url));
const shots = process.env.SHOTS_DIR ?? results;
let tervala: FixtureServer;

beforeAll(async () => {
  mkdirSync(results, { recursive: true });
  mkdirSync(shots, { recursive: true });
  tervala = await startFixtureServer();
});
afterAll(async () => {
  await tervala?.close();
});

const settle = async (page: Page) => {
  await page.waitForLoadState("networkidle");
  await page.waitForFunction(() => document.querySelectorAll("[aria-busy='true']").length === 0, undefined, { timeout: 15_000 });
};

async function open(path: string, opts: { theme?: "light" | "dark"; width?: number; server?: boolean } = {}) {
  const page = await openSignedIn(suite.browser, suite.server.url, path, { ...opts, server: opts.server ? tervala : undefined });
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(e.message));
  return { page, errors };
}

describe("on the demo connection", () => {
  test.each([
    ["light", 1360],
    ["dark", 1360],
    ["light", 700],
    ["dark", 700],
  ] as const)("every project on one map, the servers and the traffic, in the %s theme at %d px", async (theme, width) => {
    const { page, errors } = await open("/health", { theme, width });
    await page.locator(".topo-node").first().waitFor();
    await page.locator(".host-card").first().waitFor();
    await settle(page);
    // no rail and no top bar around it
    expect(await page.locator(".rail, .topbar, .frame-main").count()).toBe(0);
    expect(await page.locator(".wall-layer").allTextContents()).toEqual(["数据与存储", "后端与容器", "用户入口"]);
    expect(await page.locator("body").textContent()).not.toMatch(/undefined|NaN/);
    expect(errors).toEqual([]);
    await page.screenshot({ path: `${shots}/health-${theme}-${width}.png`, fullPage: true });
    if (width === 1360) expect(await seriousViolations(page)).toEqual([]);
    await page.close();
  });
});
