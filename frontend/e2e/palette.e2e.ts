import { mkdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { beforeAll, describe, expect, test } from "vitest";
import { seriousViolations } from "./axe";
import { browserAndApp } from "./browser-and-app";
import { openSignedIn } from "./open-signed-in";
import { SHOT_SIZES } from "./shot-sizes";

const results = fileURLToPath(new URL("../test-results/", import.meta.url));

const suite = browserAndApp();

beforeAll(async () => {
  mkdirSync(results, { recursive: true });
});

const palette = (page: Page) => page.getByRole("dialog", { name: "快速跳转" });
const field = (page: Page) => palette(page).getByRole("combobox", { name: "快速跳转" });
const options = (page: Page) => palette(page).getByRole("option");

async function openOverview(theme: "light" | "dark" = "light", width = 1360): Promise<Page> {
  const page = await openSignedIn(suite.browser, suite.server.url, "/", { theme, width });
  await page.locator(".lane").first().waitFor();
  return page;
}

describe("the command palette on the demo", () => {
  test("Ctrl+K opens it, typing ranks the projects by their pinyin initials, Enter lands on the project page", async () => {
    const page = await openOverview();
    await page.keyboard.press("Control+k");
    await field(page).waitFor();
    await expect.poll(() => field(page).evaluate((el) => el === document.activeElement)).toBe(true);
    await field(page).fill("jnsc");
    await expect.poll(async () => (await options(page).first().textContent()) ?? "").toContain("技能市场");
    expect(await palette(page).getByRole("status").textContent()).toMatch(/^\d+ 个结果$/);
    await page.keyboard.press("Enter");
    await page.waitForURL((url) => url.pathname === "/projects/prj_skills");
    expect(await palette(page).count()).toBe(0);
    // the choice comes first next time
    await page.keyboard.press("Control+k");
    await expect.poll(async () => (await options(page).first().textContent()) ?? "").toContain("技能市场");
    await page.close();
  });

  test("a project's tab and an action are reached the same way", async () => {
    const page = await openOverview();
    await page.keyboard.press("Control+k");
    await field(page).fill("技能 告警");
    await expect.poll(async () => (await options(page).first().textContent()) ?? "").toContain("技能市场 · 告警");
    await page.keyboard.press("Enter");
    await page.waitForURL((url) => url.pathname === "/projects/prj_skills/alerts");
    await page.keyboard.press("Control+k");
    await field(page).fill("xjxm");
    await expect.poll(async () => (await options(page).first().textContent()) ?? "").toContain("新建项目");
    await page.keyboard.press("Enter");
    await page.getByRole("dialog", { name: "新建项目" }).waitFor();
    await page.close();
  });

  test('Escape gives focus back; "/" opens it outside a text field and types inside the composer', async () => {
    const page = await openSignedIn(suite.browser, suite.server.url, "/agent");
    const composer = page.getByRole("textbox").last();
    await composer.waitFor();
    const rail = page.getByRole("link", { name: "服务器" }).first();
    await rail.focus();
    await page.keyboard.press("/");
    await field(page).waitFor();
    await page.keyboard.press("Escape");
    await expect.poll(() => palette(page).count()).toBe(0);
    await expect.poll(() => rail.evaluate((el) => el === document.activeElement)).toBe(true);
    // In the composer "/" is a character: it is typed and no palette opens.
    await composer.click();
    await page.keyboard.type("a/b");
    await expect.poll(() => composer.inputValue()).toBe("a/b");
    expect(await palette(page).count()).toBe(0);
    // Ctrl+K works there too, and a click outside closes it.
    await page.keyboard.press("Control+k");
    await field(page).waitFor();
    await page.mouse.click(5, 5);
    await expect.poll(() => palette(page).count()).toBe(0);
    await page.close();
  });

  test("with only the rows in view in the page, the arrows and scrolling still reach every result", async () => {
    const page = await openOverview();
    await page.keyboard.press("Control+k");
    await field(page).waitFor();
    // The lists read on opening (servers, boards) are in first, so the count no longer grows below.
    for (const [query, found] of [
      ["hk-web", "hk-web-1"],
      ["运行状态", "运行状态"],
    ]) {
      await field(page).fill(query);
      await expect.poll(async () => (await options(page).first().textContent()) ?? "").toContain(found);
    }
    await field(page).fill("");
    const listbox = palette(page).getByRole("listbox");
    const total = Number(/^(\d+) 个结果$/.exec((await palette(page).getByRole("status").textContent()) ?? "")?.[1]);
    expect(total).toBeGreaterThan(20);
    expect(await options(page).count()).toBeLessThan(total);
    // Up from the first result wraps to the last: it is in the page, numbered, and scrolled into view.
    await page.keyboard.press("ArrowUp");
    const activeId = async () => (await field(page).getAttribute("aria-activedescendant")) ?? "";
    const active = async () => page.locator(`[id="${await activeId()}"]`);
    await expect.poll(async () => (await active()).getAttribute("aria-posinset")).toBe(String(total));
    const inView = async () => {
      const [row, list] = await Promise.all([(await active()).boundingBox(), listbox.boundingBox()]);
      return !!row && !!list && row.y >= list.y && row.y + row.height <= list.y + list.height + 0.5;
    };
    await expect.poll(inView).toBe(true);
    await page.screenshot({ path: `${results}palette-scrolled-light-1360.png` });
    // Scrolled back to the top, the first rows come in and the active last row stays in the page.
    await listbox.evaluate((el) => el.scrollTo(0, 0));
    await expect.poll(() => listbox.locator('[aria-posinset="1"]').count()).toBe(1);
    expect(await page.locator(`[id="${await activeId()}"]`).getAttribute("aria-posinset")).toBe(String(total));
    // Down wraps to the first, which is in view again.
    await page.keyboard.press("ArrowDown");
    await expect.poll(async () => (await active()).getAttribute("aria-posinset")).toBe("1");
    await expect.poll(inView).toBe(true);
    await page.close();
  });

  test.each(SHOT_SIZES)("has no serious finding in the %s theme at %d px", async (theme, width) => {
    const page = await openOverview(theme, width);
    await page.keyboard.press("Control+k");
    await field(page).fill("fwq");
    await expect.poll(() => options(page).count()).toBeGreaterThan(0);
    await page.screenshot({ path: `${results}palette-${theme}-${width}.png` });
    expect(await seriousViolations(page)).toEqual([]);
    await page.close();
  });
});
