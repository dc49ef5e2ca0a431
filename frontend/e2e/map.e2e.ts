import { mkdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { Locator, Page } from "playwright-core";
import { describe, expect, test } from "vitest";
import { sampleResources } from "../demo/data/resources";
import { seriousViolations } from "./axe";
import { browserAndHarness } from "./browser-and-app";
import { buildHarness } from "./fixtures/build-harness";
import { SHOT_SIZES } from "./shot-sizes";

const results = fileURLToPath(new URL("../test-results/", import.meta.url));
mkdirSync(results, { recursive: true });
const suite = browserAndHarness(() => buildHarness(fileURLToPath(new URL("./map-harness", import.meta.url))));

async function open(query: string, width = 1360): Promise<Page> {
  const context = await suite.browser.newContext({ viewport: { width, height: 900 }, timezoneId: "Asia/Shanghai" });
  const page = await context.newPage();
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(`${suite.server.url}/?${query}`);
  await page.waitForFunction(
    () => document.querySelectorAll(".panel").length > 0 && document.querySelectorAll(".panel .topo-node").length > 0 && !document.querySelector(".sk-map"),
  );
  await page.evaluate(() => document.fonts.ready);
  expect(errors).toEqual([]);
  return page;
}

const panel = (page: Page, project: string) => page.locator(`[data-project="${project}"]`);

/** The canvas transform as numbers. */
function view(area: Locator) {
  return area.locator(".topo-graph").evaluate((g) => {
    const m = /translate\(([-\d.e]+)px, ([-\d.e]+)px\) scale\(([-\d.e]+)\)/.exec((g as HTMLElement).style.transform)!;
    return { x: Number(m[1]), y: Number(m[2]), scale: Number(m[3]) };
  });
}

// The demo's links: the first project's topology, the others inferred from `upstream`.
const ARROWS: Record<string, number> = { prj_skills: 6, prj_docs: 2, prj_gateway: 1, prj_brand: 2 };

describe("architecture map on the demo connection", () => {
  test("draws every demo resource with its links, each arrow from card edge to card edge", async () => {
    const page = await open("");
    for (const [project, resources] of Object.entries(sampleResources())) {
      const map = panel(page, project);
      const ids = await map.locator(".topo-node").evaluateAll((cards) => cards.map((c) => c.getAttribute("data-id")));
      expect(ids.sort()).toEqual(resources.map((r) => r.id).sort());
      const geometry = await map.locator(".topo-graph").evaluate((graph) => ({
        cards: [...graph.querySelectorAll<HTMLElement>(".topo-node")].map((c) => ({ x: c.offsetLeft, y: c.offsetTop, w: c.offsetWidth, h: c.offsetHeight })),
        paths: [...graph.querySelectorAll(".topo-wires > path")].map((p) => p.getAttribute("d")!),
      }));
      expect(geometry.paths, project).toHaveLength(ARROWS[project]);
      for (const d of geometry.paths) {
        const n = d.match(/-?[\d.]+/g)!.map(Number);
        const [sx, sy] = n;
        const [ey, ex] = d.includes("C") ? [n[n.length - 1], n[n.length - 2]] : [n[n.length - 2], n[n.length - 1]];
        // an arrow starts on a card's side edge and ends one pixel outside another's
        const onEdge = (x: number, y: number, slack: number) =>
          geometry.cards.some((c) => (Math.abs(x - c.x) <= slack || Math.abs(x - (c.x + c.w)) <= slack) && y >= c.y && y <= c.y + c.h);
        expect(onEdge(sx, sy, 0.6), `${project} ${d} start`).toBe(true);
        expect(onEdge(ex, ey, 1.6), `${project} ${d} end`).toBe(true);
      }
      // no two cards overlap
      for (const [i, a] of geometry.cards.entries()) {
        for (const b of geometry.cards.slice(i + 1)) {
          expect(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h, `${project} cards overlap`).toBe(false);
        }
      }
    }
    // the shared server's frame holds its cards, with the host's name
    expect(await panel(page, "prj_skills").locator(".host-frame .host-info").first().textContent()).toContain("hk-web-1");
    expect(await panel(page, "prj_skills").locator(".topo-summary").textContent()).toMatch(/^共 6 个资源，\d+ 个状态不正常$/);

    // a wheel over a canvas that fits in its area scrolls the page, not the canvas
    const docs = panel(page, "prj_docs").locator(".topo-scroll");
    expect(await docs.getAttribute("data-contained")).toBe("");
    const before = await view(docs);
    const box = (await docs.boundingBox())!;
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.wheel(0, 120);
    await expect.poll(() => page.evaluate(() => window.scrollY)).toBeGreaterThan(0);
    expect(await view(docs)).toEqual(before);
    await page.context().close();
  });

  test("pans by drag and wheel, zooms by ctrl-wheel, keys and buttons", async () => {
    const page = await open("projects=prj_skills", 700);
    const area = page.locator(".topo-scroll");
    const box = (await area.boundingBox())!;
    const start = await view(area);
    expect(start.scale).toBeLessThan(1);

    // drag from empty canvas at the top left corner
    await page.mouse.move(box.x + 6, box.y + 6);
    await page.mouse.down();
    await page.mouse.move(box.x + 46, box.y + 36, { steps: 4 });
    await page.mouse.up();
    const dragged = await view(area);
    expect(dragged.x - start.x).toBeCloseTo(40, 0);
    expect(dragged.y - start.y).toBeCloseTo(30, 0);

    // ctrl + wheel zooms about the pointer (a trackpad pinch arrives this way)
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.keyboard.down("Control");
    await page.mouse.wheel(0, -40);
    await page.keyboard.up("Control");
    await expect.poll(async () => (await view(area)).scale).toBeCloseTo(dragged.scale * Math.exp(0.35), 3);
    const zoomed = await view(area);

    // a plain wheel over a canvas larger than the area pans it and leaves the page where it is
    const scrollBefore = await page.evaluate(() => window.scrollY);
    await page.mouse.wheel(0, 60);
    await expect.poll(async () => (await view(area)).y).toBeLessThan(zoomed.y);
    expect(await page.evaluate(() => window.scrollY)).toBe(scrollBefore);

    // keys on the focused area, and the toolbar
    await area.focus();
    await page.keyboard.press("0");
    expect(await view(area)).toEqual(start);
    await page.keyboard.press("ArrowLeft");
    expect((await view(area)).x).toBeCloseTo(start.x + 48, 3);
    await page.keyboard.press("Control+ArrowLeft");
    expect((await view(area)).x).toBeCloseTo(start.x + 48, 3);
    await page.getByRole("button", { name: "复位架构图" }).click();
    await page.getByRole("button", { name: "放大架构图" }).click();
    expect((await view(area)).scale).toBeCloseTo(start.scale * 1.2, 5);
    await page.getByRole("button", { name: "查看全图" }).click();
    expect(await area.getAttribute("data-fit")).toBe("");
    for (let i = 0; i < 30; i += 1) await page.getByRole("button", { name: "缩小架构图" }).click({ force: true });
    expect(await page.getByRole("button", { name: "缩小架构图" }).isDisabled()).toBe(true);
    expect((await view(area)).scale).toBeLessThanOrEqual(0.2 + 1e-9);
    await page.context().close();
  });

  test("a card opens its detail by click and by keyboard; a drag over it does not", async () => {
    const page = await open("projects=prj_skills");
    const card = page.locator('.topo-node[data-id="res_sk_api"]');
    const b = (await card.boundingBox())!;

    // a drag of 10 px that starts on the card moves the canvas and opens nothing
    await page.mouse.move(b.x + 20, b.y + 20);
    await page.mouse.down();
    await page.mouse.move(b.x + 30, b.y + 20, { steps: 3 });
    await page.mouse.up();
    expect(await page.getByRole("dialog").count()).toBe(0);

    // a press that wobbles 3 px is still a click
    const c = (await card.boundingBox())!;
    await page.mouse.move(c.x + 20, c.y + 20);
    await page.mouse.down();
    await page.mouse.move(c.x + 23, c.y + 20);
    await page.mouse.up();
    const dialog = page.getByRole("dialog", { name: "技能 API" });
    await dialog.waitFor();
    // the choice shows once the server list has come
    await expect.poll(() => dialog.getByRole("combobox", { name: "所属服务器" }).inputValue()).toBe("srv_hk1");
    expect(await dialog.textContent()).toContain("https://api.skillhub.example.cn");
    await page.keyboard.press("Escape");
    await dialog.waitFor({ state: "detached" });

    // Tab from the canvas reaches the cards in layer order; Enter opens one
    await page.locator(".topo-scroll").focus();
    const order: string[] = [];
    for (let i = 0; i < 12 && order.length < 6; i += 1) {
      await page.keyboard.press("Tab");
      const id = await page.evaluate(() => document.activeElement?.closest(".topo-node")?.getAttribute("data-id") ?? null);
      if (id && !order.includes(id)) order.push(id);
    }
    expect(order.slice(0, 2).sort()).toEqual(["res_sk_host", "res_sk_redis"]);
    expect(order.at(-1)).toBe("res_sk_cdn");
    await page.keyboard.press("Enter");
    await page.getByRole("dialog", { name: "静态资源 CDN" }).waitFor();
    await page.context().close();
  });

  test.each([1360, 700])("at %i px a frame's header holds the host's meters above its cards, and a wire lets a click through to the frame", async (width) => {
    const page = await open("", width);
    const frames = await page.locator(".host-frame:has(.host-info)").evaluateAll((list) =>
      list.map((frame) => {
        const box = frame.getBoundingClientRect();
        const head = Math.max(...[...frame.querySelectorAll(".host-info *")].map((e) => e.getBoundingClientRect().bottom));
        const cards = [...frame.parentElement!.querySelectorAll(".topo-node")]
          .map((c) => c.getBoundingClientRect())
          .filter((c) => c.left >= box.left && c.right <= box.right && c.top >= box.top && c.bottom <= box.bottom + 1);
        return { server: frame.getAttribute("data-server"), room: Math.min(...cards.map((c) => c.top)) - head };
      }),
    );
    expect(frames.length).toBeGreaterThanOrEqual(3);
    // the last disk bar ends above the first card of its frame, with a little air between
    for (const f of frames) expect(f.room, `${f.server} at ${width}`).toBeGreaterThanOrEqual(2);

    // a wire inside the shared server's frame: a click on its stroke opens the server's monitor
    const skills = panel(page, "prj_skills");
    const point = await skills.locator(".topo-graph").evaluate((graph) => {
      const frame = graph.querySelector(".host-frame[role=button]")!.getBoundingClientRect();
      for (const path of graph.querySelectorAll<SVGPathElement>(".topo-wires > path")) {
        // the middle of a dash (5 on, 4 off) near the wire's middle, not a gap between two dashes
        const along = 9 * Math.floor(path.getTotalLength() / 18) + 2.5;
        const p = path.getPointAtLength(along).matrixTransform(path.getScreenCTM()!);
        if (p.x > frame.left && p.x < frame.right && p.y > frame.top && p.y < frame.bottom && !document.elementFromPoint(p.x, p.y)?.closest(".topo-node"))
          return { x: p.x, y: p.y };
      }
      return null;
    });
    expect(point).not.toBeNull();
    await page.mouse.click(point!.x, point!.y);
    await page.getByRole("dialog", { name: "hk-web-1" }).waitFor();
    await page.context().close();
  });

  test.each(SHOT_SIZES)("looks right and passes axe in the %s theme at %i px", async (theme, width) => {
    const page = await open(theme === "dark" ? "theme=dark" : "", width);
    await page.screenshot({ path: `${results}map-${theme}-${width}.png`, fullPage: true });
    expect(await seriousViolations(page)).toEqual([]);
    if (width === 1360) {
      // a container with its monitor: the usage panel, the monitor detail and the facts
      await page.locator('.topo-node[data-id="res_sk_redis"]').click();
      await page.getByRole("dialog").waitFor();
      // the usage panel's answer (or its failure) replaces the loading skeleton
      await page.waitForFunction(() => document.querySelector(".modal .monitor-detail") && !document.querySelector(".modal .skeleton"));
      await page.screenshot({ path: `${results}map-dialog-${theme}.png` });
      expect(await seriousViolations(page)).toEqual([]);
    }
    await page.context().close();
  });
});
