import { mkdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { BrowserContext, Page } from "playwright-core";
import { beforeAll, describe, expect, test } from "vitest";
import { seriousViolations } from "./axe";
import { buildCardsHarness } from "./cards-harness/build-harness";
import { FIXTURE_BOARD, NOW } from "./cards-harness/fixture-board";
import { browserAndHarness } from "./browser-and-app";

const results = fileURLToPath(new URL("../test-results/", import.meta.url));
const suite = browserAndHarness(buildCardsHarness);
beforeAll(() => mkdirSync(results, { recursive: true }));

interface Opened {
  page: Page;
  context: BrowserContext;
  errors: string[];
  scripts: string[];
}

async function open(query: string, width = 1360): Promise<Opened> {
  const context = await suite.browser.newContext({ viewport: { width, height: 900 }, timezoneId: "Asia/Shanghai", reducedMotion: "reduce" });
  const page = await context.newPage();
  const errors: string[] = [];
  const scripts: string[] = [];
  page.on("pageerror", (e) => errors.push(e.message));
  page.on("dialog", (d) => {
    errors.push("dialog: " + d.message());
    void d.dismiss();
  });
  page.on("request", (r) => {
    if (r.resourceType() === "script") scripts.push(new URL(r.url()).pathname);
    if (r.resourceType() === "image" && !r.url().startsWith("data:")) errors.push("image request: " + r.url());
  });
  await page.clock.setFixedTime(new Date(NOW * 1000));
  await page.goto(`${suite.server.url}/?${query}`);
  await page.locator(".widget").first().waitFor();
  // Two cores busy with other browser tests take well over 10 s to start every frame of a board.
  const settle = { timeout: 30_000 };
  // The boards first (sandboxed frames wait to be seen), then every card passed by once.
  await page.waitForFunction(() => !document.querySelector("[aria-busy='true']:not(.widget-sandbox *)"), undefined, settle);
  // Cards that load meanwhile move the ones below: a frame still waiting after the pass is shown
  // on its own until none waits to be seen.
  await page.evaluate(async () => {
    const frames = () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
    for (let y = 0; y < document.body.scrollHeight; y += 500) {
      scrollTo(0, y);
      await frames();
    }
    for (const waiting of document.querySelectorAll(".widget-sandbox > [aria-busy='true']")) {
      waiting.scrollIntoView({ block: "center" });
      await frames();
    }
    scrollTo(0, 0);
  });
  await page.waitForFunction(() => !document.querySelector("[aria-busy='true']"), undefined, settle);
  // Markdown shows as plain text until its renderer's chunk has loaded (a board may hold none).
  await page.waitForFunction(() => !document.querySelector(".md-plain"), undefined, { timeout: 10_000 }).catch(() => undefined);
  // Every sandbox frame loaded, so none is still starting up while the test looks.
  const frames = await page.locator("iframe").count();
  await expect.poll(() => page.frames().length, settle).toBe(frames + 1);
  await Promise.all(page.frames().map((f) => f.waitForLoadState("load")));
  await page.evaluate(() => document.fonts.ready);
  return { page, context, errors, scripts };
}

const board = (page: Page, name: string) => page.locator(`[data-board="${name}"]`);

describe("metric cards in Chromium", () => {
  test("the demo board shows every widget of the demo backend's answer, nothing undefined or NaN", async () => {
    const { page, context, errors } = await open("board=demo");
    const demo = board(page, "演示看板");
    const kinds = await demo.locator(".widget").evaluateAll((els) => els.map((e) => (e as HTMLElement).dataset.kind));
    expect(kinds).toEqual(["resources", "stat", "stat", "progress", "stat", "chart", "chart", "status", "gauge", "gauge", "tasks", "custom", "ranking"]);
    const text = await demo.innerText();
    expect(text).not.toMatch(/undefined|NaN|\[object/);
    // the gauges from the demo's CPU and disk readings, the build progress with its 24 hours
    expect(await demo.locator(".gauge svg[role=img]").count()).toBe(2);
    expect(await demo.locator("[data-kind=progress] .hour-col").count()).toBe(24);
    expect(await demo.locator("[data-kind=chart] path.time-chart-line").count()).toBeGreaterThanOrEqual(4);
    expect(await demo.locator("[data-kind=ranking] tbody tr").count()).toBeGreaterThan(0);
    // the resources card embeds the project's architecture map
    await demo.locator("[data-kind=resources] .topo-kind").first().waitFor();
    expect(await demo.locator(".widget[data-kind=resources]").innerText()).toContain("技能 API");
    // the custom widget's code draws its chart inside the sandbox frame
    const frame = demo.locator(".widget[data-kind=custom]").frameLocator("iframe[title='自定义组件']");
    await frame.locator(".time-chart svg").first().waitFor();
    expect(await frame.locator("body").innerText()).toContain("近 24 小时峰值");
    expect(errors).toEqual([]);
    await context.close();
  });

  test("the fixture board draws one card of every type", async () => {
    const { page, context, errors } = await open("board=fixture");
    const fixture = board(page, "每种类型");
    expect(await fixture.locator(".widget").count()).toBe(FIXTURE_BOARD.length);
    const card = (id: string) => fixture.locator(".widget").nth(FIXTURE_BOARD.findIndex((w) => w.id === id));

    expect(await card("f_stat").locator(".stat-value").innerText()).toMatch(/^182\s*ms$/);
    expect(await card("f_stat").getByRole("img", { name: "已置顶到首页" }).count()).toBe(1);
    expect(await card("f_gauge").getByRole("img", { name: "93%" }).count()).toBe(1);
    expect(await card("f_gauge").innerText()).toContain("磁盘使用率");
    expect(await card("f_gauge_missing").innerText()).toContain("暂无数据");
    expect(await card("f_gauge_missing").locator("path.gauge-value").count()).toBe(0);
    expect(
      await card("f_progress")
        .getByRole("img", { name: "完成 10/20" })
        .locator("i")
        .evaluateAll((els) => els.map((e) => (e as HTMLElement).style.width)),
    ).toEqual(["40%", "10%", "5%"]);
    expect(await card("f_chart").innerText()).toContain("近 24 小时 采样峰值 2,710 MB");
    // memory series without a colour cycle through the series colours 2, 7, …
    expect(
      await card("f_chart")
        .locator(".time-chart-swatch")
        .evaluateAll((els) => els.map((e) => (e as HTMLElement).style.background)),
    ).toEqual(["var(--s2)", "var(--s7)"]);
    expect(await card("f_ranking").locator("tbody tr").count()).toBe(3);
    await card("f_ranking").getByRole("button", { name: "查看全部 5 项" }).click();
    expect(await card("f_ranking").locator("tbody tr").count()).toBe(5);
    expect(await card("f_table").locator("tbody td").allInnerTexts()).toContain('{"region":"hk","role":["web","api"]}');
    expect(await card("f_coded").locator(".stat-value").count()).toBe(0);
    expect(await card("f_coded").locator("iframe[title='自定义组件']").count()).toBe(1);
    expect(await card("f_custom").frameLocator("iframe").locator("body").innerText()).toContain("自定义代码");
    expect(await card("f_unknown").innerText()).toContain("未知组件类型 weather");

    // hovering an hour shows its age and counts
    const cols = card("f_progress").locator(".hour-col");
    await cols.nth(20).hover();
    await expect.poll(() => card("f_progress").locator(".hour-tip").innerText()).toMatch(/^3 小时前\n成功\s*\n?6\n失败\s*\n?1$/);
    expect(errors).toEqual([]);
    await context.close();
  });

  test("hostile Markdown runs nothing, loads nothing and empties every unsafe address", async () => {
    const { page, context, errors, scripts } = await open("board=fixture");
    const md = page.locator("[data-kind=markdown] .md-body");
    await md.locator("table").waitFor();
    expect(await page.evaluate(() => (window as unknown as { __pwned?: string }).__pwned)).toBeUndefined();
    expect(await md.locator("script, img, iframe").count()).toBe(0);
    expect(await md.innerText()).toContain("<script>window.__pwned = 'script'</script>");
    const hrefs = await md.locator("a[href]").evaluateAll((as) => as.map((a) => a.getAttribute("href")));
    expect(hrefs.every((h) => /^(https:\/\/|#)/.test(h!))).toBe(true);
    expect(hrefs).toContain("https://evil.example/pixel.png?leak=secret");
    expect(await md.locator(".md-no-link").allInnerTexts()).toEqual(["脚本链接", "大小写", "实体", "数据", "VB", "协议相对"]);
    // clicking the emptied links leads nowhere
    for (const dead of await md.locator(".md-no-link").all()) await dead.click();
    await md.getByRole("link", { name: "1", exact: true }).click();
    expect(new URL(page.url()).hash).toBe("");
    expect(await page.evaluate(() => (window as unknown as { __pwned?: string }).__pwned)).toBeUndefined();
    // the renderer came as its own chunk, after the page's own script
    expect(scripts.length).toBeGreaterThanOrEqual(2);
    expect(scripts.some((s) => s.includes("MarkdownRenderer"))).toBe(true);
    expect(errors).toEqual([]);
    await context.close();
  });

  test("spans follow size and breakpoint; the table scroll box and the menu work by keyboard", async () => {
    const spans = async (width: number) => {
      const { page, context } = await open("board=fixture", width);
      const grid = await page.locator("[data-board='每种类型'] .grid").boundingBox();
      const widths = await page.locator("[data-board='每种类型'] .widget").evaluateAll((els) => els.map((e) => e.getBoundingClientRect().width));
      await context.close();
      const cell = (grid!.width - 11 * 12) / 12;
      return Object.fromEntries(FIXTURE_BOARD.map((w, i) => [w.id, Math.round((widths[i] + 12) / (cell + 12))]));
    };
    const wide = await spans(1360);
    expect([wide.f_stat, wide.f_progress, wide.f_chart, wide.f_resources, wide.f_wide]).toEqual([3, 4, 6, 12, 8]);
    const narrow = await spans(700);
    expect([narrow.f_stat, narrow.f_progress, narrow.f_chart, narrow.f_resources, narrow.f_wide]).toEqual([6, 6, 12, 12, 8]);
    const phone = await spans(420);
    expect([phone.f_stat, phone.f_progress, phone.f_wide]).toEqual([6, 12, 6]);

    const { page, context } = await open("board=fixture");
    const menu = page.locator("[data-kind=ranking]").getByRole("button", { name: "组件菜单" });
    await menu.focus();
    await page.keyboard.press("ArrowDown");
    await expect.poll(() => page.evaluate(() => document.activeElement?.textContent)).toBe("编辑排行列表");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Enter");
    expect(await page.evaluate(() => (window as unknown as { cardCalls: string[] }).cardCalls)).toEqual(["pin f_ranking"]);
    await menu.click();
    expect(await page.getByRole("menuitem").allInnerTexts()).toEqual(["编辑排行列表", "置顶到首页", "切换宽度", "删除组件"]);
    await page.keyboard.press("Escape");
    expect(await page.getByRole("menuitem").count()).toBe(0);
    const wideMenu = page.locator(".widget").filter({ hasText: "固定 8 列宽" }).getByRole("button", { name: "组件菜单" });
    await wideMenu.click();
    expect(await page.getByRole("menuitem").allInnerTexts()).toEqual(["置顶到首页", "删除组件"]);

    const scroller = page.locator("[data-kind=markdown] .md-table");
    await scroller.focus();
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowRight");
    expect(await scroller.evaluate((e) => e.scrollWidth > e.clientWidth)).toBe(true);
    await expect.poll(() => scroller.evaluate((e) => e.scrollLeft)).toBeGreaterThan(0);
    await context.close();
  });

  test.each(["light", "dark"])("no serious accessibility finding, and screenshots, in the %s theme", async (theme) => {
    for (const width of [1360, 700]) {
      const { page, context, errors } = await open(`theme=${theme}`, width);
      expect(await seriousViolations(page)).toEqual([]);
      await page.screenshot({ path: `${results}cards-${theme}-${width}.png`, fullPage: true });
      // A full-page capture leaves sandboxed frames outside the viewport blank: the demo's code card on its own.
      const custom = page.locator("[data-board='演示看板'] .widget[data-kind=custom]");
      await custom.scrollIntoViewIfNeeded();
      await custom.frameLocator("iframe").locator(".time-chart svg").first().waitFor();
      await custom.screenshot({ path: `${results}cards-${theme}-${width}-code.png` });
      expect(errors).toEqual([]);
      await context.close();
    }
  });
});
