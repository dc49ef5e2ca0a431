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
