import { mkdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { describe, expect, test } from "vitest";
import { seriousViolations } from "./axe";
import { browserAndHarness } from "./browser-and-app";
import { buildHarness } from "./fixtures/build-harness";
import { SHOT_SIZES } from "./shot-sizes";

const results = fileURLToPath(new URL("../test-results/", import.meta.url));
mkdirSync(results, { recursive: true });
const suite = browserAndHarness(() => buildHarness(fileURLToPath(new URL("./host-charts-harness", import.meta.url))));

/** The demo's clock stands still at a weekday afternoon in UTC+8. */
const NOW = new Date("2026-03-10T14:17:42+08:00");

/** Opens the host charts on the demo connection and waits until every chart has drawn. */
async function open(options: { theme?: "light" | "dark"; width?: number } = {}): Promise<{ page: Page; errors: string[]; close: () => Promise<void> }> {
  const context = await suite.browser.newContext({
    viewport: { width: options.width ?? 1360, height: 900 },
    timezoneId: "Asia/Shanghai",
    reducedMotion: "reduce",
  });
  const page = await context.newPage();
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(e.message));
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
  });
  await page.clock.setFixedTime(NOW);
  await page.goto(`${suite.server.url}/?theme=${options.theme ?? "light"}`);
  await page.waitForSelector('[data-server="srv_hk1"] .cpu-history path.time-chart-line');
  await page.waitForSelector('[data-monitor="host"] .monitor-history path.time-chart-line');
  await page.waitForSelector('[data-monitor="container"] .monitor-history path.time-chart-line');
  await page.waitForSelector(".cdn-usage path.time-chart-line");
  await page.evaluate(() => document.fonts.ready);
  return { page, errors, close: () => context.close() };
}

const texts = (page: Page, selector: string) => page.locator(selector).allTextContents();

describe("host monitoring charts on the demo connection", () => {
  test("draw the servers' usage, CPU history, frames, monitor details and usage curves", async () => {
    const { page, errors, close } = await open();
    const body = (await page.textContent("main")) ?? "";
    expect(body).not.toMatch(/NaN|undefined|null|\[object/);

    const tile = page.locator('[data-server="srv_hk1"]');
    expect(await tile.locator(".usage-row-head").allTextContents()).toEqual([
      expect.stringMatching(/^内存 [\d.]+%[\d.]+ \/ 7\.8 GB$/),
      expect.stringMatching(/^总存储 [\d.]+%[\d.]+ \/ 280\.0 GB$/),
    ]);
    expect(await tile.getByRole("meter").evaluateAll((ms) => ms.map((m) => m.getAttribute("aria-label")))).toEqual(["内存使用率", "/ 使用率", "/data 使用率"]);
    expect(await tile.locator(".cpu-history-foot").textContent()).toMatch(/^当前读数 (刚刚|\d+ 分钟前) · 历史每 \d+ 分钟记录一次$/);
    // servers without a health collector draw no usage
    expect(await page.locator(".server-tile .server-usage").count()).toBe(1);

    const frame = page.locator('[data-frame="srv_hk1"]');
    expect(await frame.locator(".host-info .tiny-meter").evaluateAll((ms) => ms.map((m) => m.getAttribute("data-metric")))).toEqual(["CPU", "内存", "存储"]);
    expect(await frame.locator(".frame-card .tiny-stats").count()).toBeGreaterThan(0);

    const host = page.locator('[data-monitor="host"]');
    expect(await host.getByRole("group", { name: "历史曲线" }).getByRole("button").allTextContents()).toEqual(["内存", "CPU", "总存储", "网络"]);
    expect(await host.locator(".compact-disk .disk-labels").allTextContents()).toEqual([
      "/dev/vda1 · 系统盘 · Docker 存储",
      "/dev/vdb数据卷 · skill-data、redis-data部署目录 · /srv/skillhub",
    ]);
    const container = page.locator('[data-monitor="container"]');
    expect(await container.getByRole("group", { name: "历史曲线" }).getByRole("button").allTextContents()).toEqual(["内存", "CPU", "累计流量"]);
    expect(await container.locator(".monitor-meta").textContent()).toContain("本次匹配 redis");

    const usage = page.locator(".cdn-usage");
    expect(await usage.getAttribute("aria-label")).toBe("今日用量");
    expect(await usage.locator(".usage-title p").textContent()).toBe("多吉云 · 北京时间 · 每 5 分钟 · 境内");
    expect(await texts(page, ".usage-metrics button")).toEqual([
      expect.stringMatching(/^出站流量[\d.]+ GB$/),
      expect.stringMatching(/^峰值带宽[\d.]+ [KMG]bps$/),
      expect.stringMatching(/^请求数[\d,]+ 次$/),
      expect.stringMatching(/^流量命中率[\d.]+%$/),
    ]);
    const axis = await usage.locator(".time-chart-axis text").allTextContents();
    expect(axis.filter((t) => t.endsWith("MB")).length).toBeGreaterThan(2);
    expect(axis[axis.length - 1]).toBe("24:00");
    expect(errors).toEqual([]);
    await close();
  });

  test("switch series, ranges and periods, read out on hover and open the monitor dialog", async () => {
    const { page, errors, close } = await open();
    const host = page.locator('[data-monitor="host"]');
    await host.getByRole("button", { name: "网络" }).click();
    await expect.poll(() => host.locator(".time-chart-legend li").allTextContents()).toEqual(["入站", "出站"]);
    await expect.poll(() => host.locator(".monitor-current").textContent()).toMatch(/^当前入站 [\d,]+ kbps当前出站 [\d,]+ kbps$/);
    await host.getByRole("button", { name: "7d" }).click();
    await expect.poll(() => host.getByRole("button", { name: "7d" }).getAttribute("aria-pressed")).toBe("true");
    await expect.poll(() => host.locator("path.time-chart-line").count()).toBe(2);

    const cpu = page.locator('[data-server="srv_hk1"] .cpu-history .time-chart-surface');
    const box = (await cpu.boundingBox())!;
    await cpu.hover({ position: { x: box.width * 0.6, y: box.height / 2 } });
    expect(await page.locator('[data-server="srv_hk1"] .time-chart-tooltip .time-chart-row').textContent()).toMatch(/^CPU[\d.]+ %$/);

    const periods = page.getByRole("group", { name: "用量时间范围" });
    expect(await periods.getByRole("button").allTextContents()).toEqual(["今日", "昨日", "24 小时", "7 天", "30 天"]);
    await periods.getByRole("button", { name: "7 天" }).click();
    await expect.poll(() => page.locator(".cdn-usage").getAttribute("aria-label")).toBe("7 天用量");
    expect(await page.locator(".cdn-usage .usage-title p").textContent()).toContain("每小时");

    await page.locator('[data-frame="srv_hk1"] .frame-card .button').first().click();
    const dialog = page.getByRole("dialog");
    await dialog.locator(".monitor-history path.time-chart-line").waitFor();
    expect(await dialog.getByRole("heading").first().textContent()).toBe("skill-worker 容器");
    await page.keyboard.press("Escape");
    await expect.poll(() => page.getByRole("dialog").count()).toBe(0);
    expect(errors).toEqual([]);
    await close();
  });

  test("every control is named and reachable by keyboard, the charts too", async () => {
    const { page, close } = await open({ theme: "dark" });
    const unnamed = await page.evaluate(() =>
      [...document.querySelectorAll("button, a, [role=meter], [role=group], [role=img], input, select")]
        .filter((el) => !(el.getAttribute("aria-label") || el.textContent?.trim() || el.getAttribute("title")))
        .map((el) => el.outerHTML.slice(0, 80)),
    );
    expect(unnamed).toEqual([]);
    const reached = new Set<string>();
    for (let i = 0; i < 80; i++) {
      await page.keyboard.press("Tab");
      reached.add(
        await page.evaluate(() => (document.activeElement?.closest("[data-monitor],[data-server],.cdn-usage") as HTMLElement | null)?.className ?? ""),
      );
    }
    expect([...reached]).toEqual(expect.arrayContaining(["panel server-tile", "panel", "cdn-usage"]));
    // the CPU chart takes focus and steps through its points with the arrow keys
    await page.locator('[data-server="srv_hk1"] .time-chart-surface').focus();
    await page.keyboard.press("ArrowLeft");
    expect(await page.locator('[data-server="srv_hk1"] .time-chart-live').textContent()).toMatch(/CPU [\d.]+ %/);
    await close();
  });

  test.each(SHOT_SIZES)("in the %s theme at %i px: no serious or critical WCAG finding, and a screenshot", async (theme, width) => {
    const { page, close } = await open({ theme, width });
    expect(await seriousViolations(page)).toEqual([]);
    await page.screenshot({ path: `${results}host-charts-${theme}-${width}.png`, fullPage: true });
    if (width === 1360) {
      await page.locator('[data-frame="srv_hk1"] .frame-card .button').nth(1).click();
      await page.getByRole("dialog").locator(".monitor-history path.time-chart-line").waitFor();
      expect(await seriousViolations(page)).toEqual([]);
      await page.screenshot({ path: `${results}host-charts-${theme}-dialog.png` });
    }
    await close();
  });
});
