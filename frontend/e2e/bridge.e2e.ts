import { describe, expect, test } from "vitest";
import type { BrowserContext, Page } from "playwright-core";
import { browserAndApp } from "./browser-and-app";

const app = browserAndApp();

interface HostScript {
  /** Methods whose calls the scripted host rejects. */
  failing?: string[];
}

/** A page whose every load sees a scripted desktop host that records its calls in `__calls`. */
async function desktopPage(context: BrowserContext, script: HostScript = {}): Promise<Page> {
  const page = await context.newPage();
  await page.addInitScript(
    ({ failing }) => {
      const calls: unknown[][] = [];
      Object.assign(window, {
        __calls: calls,
        __tervala: {
          call(method: string, ...args: unknown[]) {
            calls.push([method, ...args]);
            return failing.includes(method) ? Promise.reject(new Error("refused")) : Promise.resolve(null);
          },
        },
      });
    },
    { failing: script.failing ?? [] },
  );
  return page;
}

/** Records, after every other listener, whether the default action of each "=" key-down was prevented. */
async function watchKeys(page: Page) {
  await page.evaluate(() => {
    const seen: boolean[] = [];
    Object.assign(window, { __prevented: seen });
    window.addEventListener("keydown", (event) => {
      if (event.key === "=") seen.push(event.defaultPrevented);
    });
  });
}

const calls = (page: Page) => page.evaluate(() => (window as unknown as { __calls: unknown[][] }).__calls);
const prevented = (page: Page) => page.evaluate(() => (window as unknown as { __prevented: boolean[] }).__prevented);
const rootAttr = (page: Page, name: string) => page.evaluate((n) => document.documentElement.getAttribute(n), name);

describe("inside the desktop client", () => {
  test("marks the page, restores zoom and theme, and zooms with Ctrl+= through the host", async () => {
    const context = await app.browser.newContext();
    const page = await desktopPage(context);
    await page.goto(app.server.url + "/");
    await expect.poll(() => rootAttr(page, "data-client")).toBe("desktop");
    await expect
      .poll(() => calls(page))
      .toEqual(
        expect.arrayContaining([
          ["Client.SetZoom", 100],
          ["Client.SetDark", false],
        ]),
      );

    await watchKeys(page);
    await page.keyboard.press("Control+Equal");
    await expect.poll(() => calls(page)).toContainEqual(["Client.SetZoom", 110]);
    expect(await prevented(page)).toEqual([true]);
    await expect.poll(() => page.evaluate(() => localStorage.getItem("tv.client.zoom"))).toBe("110");
    expect(await page.evaluate(() => document.documentElement.style.zoom)).toBe("");

    // the next start restores the stored zoom
    await page.reload();
    await expect.poll(() => calls(page)).toContainEqual(["Client.SetZoom", 110]);
    await context.close();
  });

  test("zooms the page by CSS when the host refuses Client.SetZoom", async () => {
    const context = await app.browser.newContext();
    const page = await desktopPage(context, { failing: ["Client.SetZoom"] });
    await page.goto(app.server.url + "/");
    await expect.poll(() => rootAttr(page, "data-client")).toBe("desktop");
    await page.keyboard.press("Control+Equal");
    await expect
      .poll(() => page.evaluate(() => [document.documentElement.style.zoom, document.documentElement.style.getPropertyValue("--client-zoom")]))
      .toEqual(["1.1", "1.1"]);
    await context.close();
  });

  test.each([
    ["a stored dark theme", "dark", "light" as const],
    ["the system's dark preference with no stored theme", null, "dark" as const],
  ])("%s gives the dark theme and colour and tells the host", async (_name, stored, colorScheme) => {
    const context = await app.browser.newContext({ colorScheme });
    const page = await desktopPage(context);
    if (stored) await page.addInitScript((theme) => localStorage.setItem("tv.theme", theme), stored);
    await page.goto(app.server.url + "/");
    await expect.poll(() => rootAttr(page, "data-theme")).toBe("dark");
    await expect.poll(() => calls(page)).toContainEqual(["Client.SetDark", true]);
    expect(await page.getAttribute('meta[name="theme-color"]', "content")).toBe("#0a0a0a");
    await context.close();
  });
});

describe("in a plain browser", () => {
  test("marks nothing, follows no system theme and leaves Ctrl+= to the browser", async () => {
    const context = await app.browser.newContext({ colorScheme: "dark" });
    const page = await context.newPage();
    await page.goto(app.server.url + "/");
    await expect.poll(() => page.locator("#root").innerHTML()).not.toBe("");
    await watchKeys(page);
    await page.keyboard.press("Control+Equal");
    await expect.poll(() => prevented(page)).toEqual([false]);
    expect(await rootAttr(page, "data-client")).toBeNull();
    expect(await rootAttr(page, "data-theme")).toBeNull();
    expect(await page.getAttribute('meta[name="theme-color"]', "content")).toBe("#f8f9fa");
    expect(await page.evaluate(() => localStorage.getItem("tv.client.zoom"))).toBeNull();
    await context.close();
  });

  test("a stored dark theme still shows from the first frame", async () => {
    const context = await app.browser.newContext();
    const page = await context.newPage();
    await page.addInitScript(() => localStorage.setItem("tv.theme", "dark"));
    await page.goto(app.server.url + "/");
    expect(await rootAttr(page, "data-theme")).toBe("dark");
    expect(await page.getAttribute('meta[name="theme-color"]', "content")).toBe("#0a0a0a");
    await context.close();
  });
});

test("the page's own faces load from the built assets", async () => {
  const page = await app.browser.newPage();
  await page.goto(app.server.url + "/");
  const loaded = await page.evaluate(async () => {
    const faces = await Promise.all([
      document.fonts.load('400 16px "IBM Plex Sans"', "Tervala"),
      document.fonts.load('600 16px "IBM Plex Sans"', "Tervala"),
      document.fonts.load('500 16px "IBM Plex Mono"', "0.1.19"),
    ]);
    return faces.map((list) => list.map((face) => `${face.family.replace(/"/g, "")} ${face.weight} ${face.status}`));
  });
  expect(loaded.flat()).toEqual(["IBM Plex Sans 400 loaded", "IBM Plex Sans 600 loaded", "IBM Plex Mono 500 loaded"]);
  await page.close();
});

test("the icon and the platform sprite are served as SVG", async () => {
  const page = await app.browser.newPage();
  await page.goto(app.server.url + "/");
  const ids = await page.evaluate(async () => {
    const sprite = await (await fetch("/platforms.svg")).text();
    const doc = new DOMParser().parseFromString(sprite, "image/svg+xml");
    const icon = await fetch("/favicon.svg");
    return { symbols: [...doc.querySelectorAll("symbol")].map((s) => s.id), icon: icon.headers.get("content-type") };
  });
  expect(ids).toEqual({ symbols: ["windows", "macos", "android", "ios"], icon: "image/svg+xml" });
  await page.close();
});
