import { afterAll, beforeAll, expect, test } from "vitest";
import type { Browser } from "playwright-core";
import { launchBrowser } from "./browser.mjs";
import { serveStatic, type StaticServer } from "./static-server";

let browser: Browser;
let server: StaticServer;

beforeAll(async () => {
  [browser, server] = await Promise.all([launchBrowser(), serveStatic()]);
});
afterAll(async () => {
  await browser?.close();
  await server?.close();
});

test("the built front end loads from a static server, also on a deep path", async () => {
  const page = await browser.newPage();
  for (const path of ["/", "/projects/abc/alerts"]) {
    await page.goto(server.url + path);
    await expect.poll(() => page.locator("#root").innerHTML()).not.toBe("");
    expect(await page.getAttribute("html", "lang")).toBe("zh-CN");
  }
  await page.close();
});
