import type { Page } from "playwright-core";
import { describe, expect, test } from "vitest";
import { seriousViolations } from "./axe";
import { browserAndApp } from "./browser-and-app";
import { openSignedIn } from "./open-signed-in";

// Every page a user can reach, in both themes, on the demo connection: no serious or critical
// WCAG 2.1 A/AA finding.
const suite = browserAndApp();

const PAGES = [
  "/connect",
  "/",
  "/health",
  "/projects",
  "/projects/prj_skills",
  "/servers",
  "/servers/srv_hk1",
  "/alerts",
  "/agent",
  "/boards",
  "/settings",
  "/external-agent",
];

async function open(path: string, theme: "light" | "dark", width = 1360): Promise<Page> {
  const page = await openSignedIn(suite.browser, suite.server.url, path, { theme, width, height: 880 });
  await page.locator(".connect-page, .frame, .frame-alone").first().waitFor();
  // Let the demo's answers (120–280 ms) arrive and the skeletons give way. A code widget's frame
  // far below the fold keeps its skeleton until it is scrolled to, so that one is not waited for.
  await page.waitForLoadState("networkidle");
  await page
    .waitForFunction(
      () =>
        [...document.querySelectorAll("[aria-busy='true']")].every((busy) => {
          const frame = busy.closest(".widget-sandbox")?.getBoundingClientRect();
          return frame !== undefined && (frame.top > innerHeight + 200 || frame.bottom < -200);
        }),
      undefined,
      { timeout: 10_000 },
    )
    .catch(() => undefined);
  return page;
}

describe.each(["light", "dark"] as const)("accessibility in the %s theme", (theme) => {
  test.each(PAGES)("%s has no serious or critical finding", async (path) => {
    const page = await open(path, theme);
    expect(await seriousViolations(page)).toEqual([]);
    await page.close();
  });

  test("the narrow layout of the overview has none either", async () => {
    const page = await open("/", theme, 700);
    expect(await seriousViolations(page)).toEqual([]);
    await page.close();
  });
});
