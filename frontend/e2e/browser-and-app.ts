import { rmSync } from "node:fs";
import type { Browser } from "playwright-core";
import { afterAll, beforeAll } from "vitest";
import { launchBrowser } from "./browser.mjs";
import { serveStatic, type StaticServer } from "./static-server";

export interface BrowserAndApp {
  browser: Browser;
  /** The built front end on a static server. */
  server: StaticServer;
}

/** Headless chromium and the built front end for the tests of one file: up before the first, closed after the last. */
export function browserAndApp(): BrowserAndApp {
  const suite = {} as BrowserAndApp;
  beforeAll(async () => {
    [suite.browser, suite.server] = await Promise.all([launchBrowser(), serveStatic()]);
  });
  afterAll(async () => {
    await suite.browser?.close();
    await suite.server?.close();
  });
  return suite;
}

/**
 * Headless chromium and a harness page, built by `build` into a folder of its own and served,
 * for the tests of one file; the folder is removed after the last test.
 */
export function browserAndHarness(build: () => Promise<string>): BrowserAndApp {
  const suite = {} as BrowserAndApp;
  let dir = "";
  beforeAll(async () => {
    dir = await build();
    [suite.browser, suite.server] = await Promise.all([launchBrowser(), serveStatic(dir)]);
  });
  afterAll(async () => {
    await suite.browser?.close();
    await suite.server?.close();
    if (dir) rmSync(dir, { recursive: true, force: true });
  });
  return suite;
}
