import { mkdirSync, rmSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { Browser, BrowserContext, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { seriousViolations } from "./axe";
import { launchBrowser } from "./browser.mjs";
import { buildChartHarness } from "./chart-harness/build-harness";
import { serveStatic, type StaticServer } from "./static-server";

const results = fileURLToPath(new URL("../test-results/", import.meta.url));
let browser: Browser;
let server: StaticServer;
let dir = "";

beforeAll(async () => {
  mkdirSync(results, { recursive: true });
  dir = await buildChartHarness();
  [browser, server] = await Promise.all([launchBrowser(), serveStatic(dir)]);
});
afterAll(async () => {
  await browser?.close();
  await server?.close();
  if (dir) rmSync(dir, { recursive: true, force: true });
});

/** The harness's data sits in March 2026; the page's clock stands at 3/7 05:30 in UTC+8. */
const NOW = new Date("2026-03-07T05:30:00+08:00");

async function open(query: string, options: { hasTouch?: boolean; width?: number } = {}): Promise<{ page: Page; context: BrowserContext }> {
  const context = await browser.newContext({
    viewport: { width: options.width ?? 1200, height: 900 },
    timezoneId: "Asia/Shanghai",
    hasTouch: options.hasTouch,
  });
  const page = await context.newPage();
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.clock.setFixedTime(NOW);
  await page.goto(`${server.url}/?${query}`);
  await page.waitForSelector("[data-scene]");
  await page.evaluate(() => document.fonts.ready);
  expect(errors).toEqual([]);
  return { page, context };
}

const scene = (page: Page, name: string) => page.locator(`[data-scene="${name}"]`);

/** Value labels (right-aligned) and time labels of one chart. */
function axisTexts(page: Page, name: string) {
  return scene(page, name)
    .locator(".time-chart-axis text")
    .evaluateAll((nodes) => ({
      values: nodes
        .filter((n) => n.getAttribute("text-anchor") === "end" && n.getAttribute("x") !== null && !n.textContent!.includes(":"))
        .map((n) => n.textContent),
      times: nodes.filter((n) => n.textContent!.includes(":")).map((n) => n.textContent),
    }));
}

/** The plot's edges, read off the solid bottom grid line. */
function plotBox(page: Page, name: string) {
  return scene(page, name)
    .locator("line.time-chart-grid")
    .first()
    .evaluate((l) => ({ left: Number(l.getAttribute("x1")), right: Number(l.getAttribute("x2")), bottom: Number(l.getAttribute("y1")) }));
}

/** Moves the mouse to time fraction f of a chart's plot, at its middle height. */
async function hoverAt(page: Page, name: string, f: number) {
  const box = await plotBox(page, name);
  const surface = await scene(page, name).locator(".time-chart-surface").boundingBox();
  await page.mouse.move(surface!.x + box.left + f * (box.right - box.left), surface!.y + 60);
}

const tooltipText = (page: Page, name: string) =>
  scene(page, name)
    .locator(".time-chart-tooltip")
    .evaluate((t) => ({
      heading: t.querySelector(".time-chart-tooltip-time")!.textContent,
      rows: [...t.querySelectorAll(".time-chart-row")].map((r) => r.textContent),
    }));

describe("time chart in Chromium", () => {
  test("draws ticks, labels and one path per line and area", async () => {
    const { page, context } = await open("");
    expect(await axisTexts(page, "areas")).toEqual({
      values: ["0", "20", "40", "60", "80"],
      times: ["00:00", "06:00", "12:00", "18:00", "00:00"],
    });
    const areas = scene(page, "areas");
    expect(await areas.locator("svg path").count()).toBe(6);
    expect(await areas.locator("path.time-chart-line").count()).toBe(3);
    expect(await areas.locator(".time-chart-last circle").count()).toBe(3);
    expect(await areas.locator(".time-chart-legend li").allTextContents()).toEqual(["CPU", "内存", "磁盘"]);
    expect(await areas.getByRole("img").getAttribute("aria-label")).toContain("CPU 最新");

    expect((await axisTexts(page, "flat")).values).toEqual(["0", "2", "4", "6"]);
    expect((await axisTexts(page, "tiny")).values).toEqual(["0", "0.0010", "0.0020", "0.0030", "0.0040"]);
    expect((await axisTexts(page, "bars")).values.every((v) => v!.endsWith(" 次"))).toBe(true);
    // three bar series (two piled in one stack, one alone) and a line
    expect(await scene(page, "bars").locator("path.time-chart-bar").count()).toBe(3);
    expect(await scene(page, "bars").locator("path.time-chart-line").count()).toBe(1);
    expect(await scene(page, "narrow").locator("svg").getAttribute("height")).toBe("148");
    expect(await scene(page, "empty").textContent()).toContain("暂无数据 · 等待首次采集");
    await context.close();
  });

  test("piles 3 above and −2 below the zero line in one stack", async () => {
    const { page, context } = await open("scene=signed");
    const zeroY = await scene(page, "signed")
      .locator(".time-chart-axis text", { hasText: /^0$/ })
      .evaluate((t) => Number(t.getAttribute("y")) - 4);
    const spans = await scene(page, "signed")
      .locator("path.time-chart-bar")
      .evaluateAll((paths) =>
        paths.map((p) =>
          p
            .getAttribute("d")!
            .match(/-?[\d.]+/g)!
            .map((n) => Number(n) / 10),
        ),
      );
    // M x y H x2 V y2 H x Z in tenths of a pixel: the second and fourth numbers are top and bottom
    const [up, down] = spans.map((n) => [Math.min(n[1], n[3]), Math.max(n[1], n[3])]);
    expect(up[1]).toBeCloseTo(zeroY, 0);
    expect(down[0]).toBeCloseTo(zeroY, 0);
    expect(up[1] - up[0]).toBeCloseTo(((down[1] - down[0]) * 3) / 2, 0);
    expect(await scene(page, "signed").textContent()).toContain("首个采样点 · 下次采集后显示趋势线");
    await context.close();
  });

  test("starts the axis at `from` with the data to the right", async () => {
    const { page, context } = await open("scene=from");
    const box = await plotBox(page, "from");
    const firstX = await scene(page, "from")
      .locator("path.time-chart-line")
      .evaluate((p) => Number(p.getAttribute("d")!.match(/^M([\d.]+)/)![1]) / 10);
    // a day of empty axis before 12 hours of data
    expect(firstX).toBeCloseTo(box.left + ((box.right - box.left) * 24) / 36, 0);
    expect((await axisTexts(page, "from")).times[0]).toBe("00:00");
    await context.close();
  });

  test("reads out on hover: tooltip, cursor line, dimmed bars and hidden last dots", async () => {
    const { page, context } = await open("");
    await hoverAt(page, "areas", 28 / 48);
    expect(await tooltipText(page, "areas")).toEqual({
      heading: "3/7 14:00",
      rows: expect.arrayContaining([expect.stringMatching(/^CPU[\d.]+ %$/)]),
    });
    expect((await tooltipText(page, "areas")).rows).toHaveLength(3);
    expect(await scene(page, "areas").locator("line.time-chart-cursor").count()).toBe(1);
    expect(
      await scene(page, "areas")
        .locator(".time-chart-last")
        .evaluate((g) => getComputedStyle(g).display),
    ).toBe("none");

    await hoverAt(page, "bars", 4 / 11);
    expect((await tooltipText(page, "bars")).heading).toBe("3/7 04:00");
    expect(
      await scene(page, "bars")
        .locator("path.time-chart-bar")
        .first()
        .evaluate((p) => getComputedStyle(p).opacity),
    ).toBe("0.5");
    // the hovered bars of the three bar series drawn again on top
    expect(await scene(page, "bars").locator("rect").count()).toBe(3);

    // pointer moves render in their own time (React does not commit them synchronously)
    await page.mouse.move(5, 5);
    await expect.poll(() => page.locator(".time-chart-tooltip").count()).toBe(0);
    await context.close();
  });

  test("shows — for a daily counter after UTC+8 midnight until its first sample of the day", async () => {
    const { page, context } = await open("scene=asof");
    // samples 22:00, 23:00 (daily and online), 00:30 (online only), 02:00 (both); the axis spans 4 h
    await hoverAt(page, "asof", 2.5 / 4);
    expect(await tooltipText(page, "asof")).toEqual({ heading: "3/8 00:30", rows: ["今日调用—", "在线9 次"] });
    // the tooltip is there already: wait for it to follow the pointer
    await hoverAt(page, "asof", 1.2 / 4);
    await expect.poll(() => tooltipText(page, "asof")).toEqual({ heading: "3/7 23:00", rows: ["今日调用480 次", "在线14 次"] });
    await hoverAt(page, "asof", 4 / 4);
    await expect.poll(async () => (await tooltipText(page, "asof")).rows).toEqual(["今日调用35 次", "在线11 次"]);
    await context.close();
  });

  test("names the bucket span and marks the one still counting", async () => {
    const { page, context } = await open("scene=bucket");
    await hoverAt(page, "bucket", 2 / 11);
    expect((await tooltipText(page, "bucket")).heading).toBe("3/7 02:00 – 03:00");
    await hoverAt(page, "bucket", 5 / 11);
    await expect.poll(async () => (await tooltipText(page, "bucket")).heading).toBe("3/7 05:00 – 06:00 · 统计中");
    await context.close();
  });

  test("on a touch screen a vertical swipe scrolls the page and a sideways one moves the read-out", async () => {
    const { page, context } = await open("", { hasTouch: true });
    const cdp = await context.newCDPSession(page);
    const surface = (await scene(page, "bucket").locator(".time-chart-surface").boundingBox())!;
    const touch = async (points: [number, number][]) => {
      await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: points[0][0], y: points[0][1] }] });
      for (const [x, y] of points.slice(1)) await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x, y }] });
      await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    };
    const x = surface.x + surface.width / 2;
    const y = surface.y + 100;
    await touch(Array.from({ length: 10 }, (_, i) => [x + i, y - i * 25] as [number, number]));
    await expect.poll(() => page.evaluate(() => scrollY)).toBeGreaterThan(100);
    expect(await page.locator(".time-chart-tooltip").count()).toBe(0);

    const after = (await scene(page, "bucket").locator(".time-chart-surface").boundingBox())!;
    await touch(Array.from({ length: 6 }, (_, i) => [after.x + 100 + i * 30, after.y + 60 + i] as [number, number]));
    await expect.poll(() => scene(page, "bucket").locator(".time-chart-tooltip").count()).toBe(1);
    await context.close();
  });

  test("steps through points with the keyboard and announces them", async () => {
    const { page, context } = await open("scene=asof");
    const chart = scene(page, "asof").getByRole("img");
    await chart.focus();
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowRight");
    expect((await tooltipText(page, "asof")).heading).toBe("3/7 23:00");
    expect(await scene(page, "asof").getByRole("status").textContent()).toBe("3/7 23:00，今日调用 480 次，在线 14 次");
    await page.keyboard.press("Tab");
    expect(await page.locator(".time-chart-tooltip").count()).toBe(0);
    await context.close();
  });

  test("sparklines stretch to their container", async () => {
    const { page, context } = await open("scene=sparklines");
    const widths = await scene(page, "sparklines")
      .locator(".sparkline")
      .evaluateAll((els) => els.map((e) => [e.getBoundingClientRect().width, e.querySelector("svg")?.getBoundingClientRect().width ?? null]));
    expect(widths.slice(0, 2).every(([box, svg]) => box! > 200 && svg === box)).toBe(true);
    expect(await scene(page, "sparklines").textContent()).toContain("首个采样点 · 等待下次采集");
    expect(await scene(page, "sparklines").textContent()).toContain("等待采样");
    await context.close();
  });

  test.each(["light", "dark"])("screenshots in the %s theme", async (theme) => {
    const { page, context } = await open(`theme=${theme}`);
    await page.screenshot({ path: `${results}chart-${theme}.png`, fullPage: true });
    expect(await seriousViolations(page)).toEqual([]);
    await hoverAt(page, "bars", 6 / 11);
    // the picture shows the read-out of the hovered bucket
    await expect.poll(async () => (await tooltipText(page, "bars")).heading).toBe("3/7 06:00");
    await page.screenshot({ path: `${results}chart-${theme}-hover.png`, clip: { x: 0, y: 0, width: 1200, height: 330 } });
    await context.close();
  });
});
