import { mkdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { seriousViolations } from "./axe";
import { browserAndApp } from "./browser-and-app";
import { startFixtureServer, type FixtureServer, type SeenRequest } from "./fixtures/tervala-server";
import { openSignedIn } from "./open-signed-in";
import { SHOT_SIZES } from "./shot-sizes";

// The wall at "/health": every project of the demo on one map, the 15 s clock (driven by the
// browser's fake clock), full screen, screenshots; and against a fixture server, the live read's
// fall-back to the server detail and a failed refresh that keeps the map.
const suite = browserAndApp();
const results = fileURLToPath(new URL("../test-results/", import.meta.url));
const shots = process.env.SHOTS_DIR ?? results;
let tervala: FixtureServer;

beforeAll(async () => {
  mkdirSync(results, { recursive: true });
  mkdirSync(shots, { recursive: true });
  tervala = await startFixtureServer();
});
afterAll(async () => {
  await tervala?.close();
});

const settle = async (page: Page) => {
  await page.waitForLoadState("networkidle");
  await page.waitForFunction(() => document.querySelectorAll("[aria-busy='true']").length === 0, undefined, { timeout: 15_000 });
};

async function open(path: string, opts: { theme?: "light" | "dark"; width?: number; server?: boolean; fakeClock?: boolean } = {}) {
  const page = await openSignedIn(suite.browser, suite.server.url, path, { ...opts, server: opts.server ? tervala : undefined });
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(e.message));
  return { page, errors };
}

describe("on the demo connection", () => {
  test.each(SHOT_SIZES)("every project on one map, the servers and the traffic, in the %s theme at %d px", async (theme, width) => {
    const { page, errors } = await open("/health", { theme, width });
    await page.locator(".topo-node").first().waitFor();
    await page.locator(".host-card").first().waitFor();
    await settle(page);
    // no rail and no top bar around it
    expect(await page.locator(".rail, .topbar, .frame-main").count()).toBe(0);
    expect(await page.locator(".wall-layer").allTextContents()).toEqual(["数据与存储", "后端与容器", "用户入口"]);
    expect(await page.locator("body").textContent()).not.toMatch(/undefined|NaN/);
    expect(errors).toEqual([]);
    await page.screenshot({ path: `${shots}/health-${theme}-${width}.png`, fullPage: true });
    if (width === 1360) expect(await seriousViolations(page)).toEqual([]);
    await page.close();
  });
});

/** The wall with the page's clock faked from its first script on, so the demo's time moves with it. */
const openWallWithClock = (opts: { server?: boolean } = {}) => open("/health", { ...opts, fakeClock: true });

const liveClock = (page: Page) => page.locator(".health-live-clock").textContent();
const seconds = (clock: string | null) => {
  const [h, m, s] = (clock ?? "").split(":").map(Number);
  return h * 3600 + m * 60 + s;
};

describe("the clock and full screen on the demo", () => {
  test("every 15 s the reads refresh in place: the live time moves on and the map's cards stay the same elements", async () => {
    const { page, errors } = await openWallWithClock();
    await page.locator(".topo-node").first().waitFor();
    await expect.poll(() => liveClock(page)).toMatch(/^\d\d:\d\d:\d\d$/);
    const before = seconds(await liveClock(page));
    await page
      .locator(".topo-node")
      .first()
      .evaluate((node) => ((node as unknown as { marked: boolean }).marked = true));
    await page.clock.fastForward(15_000);
    await expect.poll(async () => seconds(await liveClock(page)) - before).toBeGreaterThanOrEqual(15);
    expect(
      await page
        .locator(".topo-node")
        .first()
        .evaluate((node) => (node as unknown as { marked?: boolean }).marked === true),
    ).toBe(true);
    expect(await page.locator(".health-live").getAttribute("data-live")).toBe("");
    expect(errors).toEqual([]);
    await page.close();
  });

  test("full screen for the whole page, and back", async () => {
    const { page } = await open("/health");
    await page.getByRole("button", { name: "全屏", exact: true }).click();
    await page.getByRole("button", { name: "退出全屏" }).waitFor();
    expect(await page.evaluate(() => document.fullscreenElement === document.documentElement)).toBe(true);
    await page.getByRole("button", { name: "退出全屏" }).click();
    await page.getByRole("button", { name: "全屏", exact: true }).waitFor();
    expect(await page.evaluate(() => document.fullscreenElement)).toBeNull();
    await page.close();
  });

  test("pointing at a project in the traffic list highlights its cards on the map and fades the other lines", async () => {
    const { page } = await open("/health");
    const item = page.locator(".health-traffic-item").first();
    await item.waitFor();
    await item.hover();
    await expect.poll(() => page.locator(".topo-node[data-related]").count()).toBeGreaterThan(0);
    await expect.poll(() => page.locator(".health-dot").nth(1).getAttribute("style")).toContain("15%");
    await page.mouse.move(1, 1);
    await expect.poll(() => page.locator(".topo-node[data-related]").count()).toBe(0);
    await page.close();
  });
});

describe("against a server", () => {
  const now = () => new Date().toISOString();
  const server = (id: string, name: string, over: Record<string, unknown> = {}) => ({
    id,
    name,
    host: "203.0.113." + id.length,
    status: "ok",
    facts: { os: "Debian 12" },
    monitor: {
      id: "m-" + id,
      lastRun: new Date(Date.now() - 5 * 60_000).toISOString(),
      lastValues: { cpu_pct: 12.25, mem_pct: 40, disk_pct: 130, net_rx_kbps: 2500 },
    },
    ...over,
  });
  const rows = [
    {
      project: { id: "p/1", name: "官网" },
      resources: [
        { id: "web", kind: "frontend", name: "官网前端", upstream: "api" },
        { id: "api", kind: "backend", name: "接口", serverId: "s1" },
      ],
    },
    {
      project: { id: "p2", name: "官网" },
      resources: [
        { id: "api", kind: "backend", name: "接口" },
        { id: "db", kind: "database", name: "主库", serverId: "s/2" },
      ],
    },
  ];
  let overviewFails = false;

  beforeAll(() => {
    // the overview's usage chart covers six hours, so the traffic trend reads the board for a day
    const hour = Math.floor(Date.now() / 3_600_000) * 3600;
    const usage = (hours: number, values: (number | null)[]) => ({
      id: "w1",
      type: "chart",
      config: { unit: "GB" },
      data: {
        series: [],
        breakdown: {
          from: hour - hours * 3600,
          to: hour,
          step: 3600,
          updatedAt: hour,
          sources: [{ project: "p2", metric: "cdn.traffic_gb", label: "", values }],
        },
      },
    });
    tervala.route("GET /api/overview", () =>
      overviewFails ? { status: 500, json: { error: "概览暂时不可用" } } : { json: { projects: rows, board: [usage(6, [1, 2, 3, 4, 5, 6])] } },
    );
    tervala.route("GET /api/boards/overview", {
      json: [
        usage(
          24,
          Array.from({ length: 24 }, (_, i) => (i % 3 === 0 ? null : 0.5)),
        ),
      ],
    });
    tervala.route("GET /api/servers", { json: [server("s1", "港一"), server("s/2", "沪二")] });
    tervala.route("POST /api/servers/s1/live", () => ({ json: { server: server("s1", "港一"), samples: [], live: { total: 2, fresh: 2, lastRun: now() } } }));
    // the second server's live path is unknown to this server: the detail read stands in
    tervala.route("POST /api/servers/s%2F2/live", { status: 404, json: { error: "not found" } });
    tervala.route("GET /api/servers/s%2F2", { json: { server: server("s/2", "沪二"), projects: [], samples: [] } });
    tervala.route("GET /api/projects/p%2F1/topology", {
      json: { topology: { groups: [{ name: "web", resource_ids: ["web"], traffic_metric: "cdn.traffic_mb" }], links: [] }, collectors: [] },
    });
    tervala.route("GET /api/projects/p2/topology", { status: 500, json: { error: "boom" } });
    tervala.route("GET /api/metrics", { json: [{ t: Math.floor(Date.now() / 1000) - 7200, v: 12 }] });
    tervala.route("GET /api/repository-links", { json: [] });
  });

  test("the live read falls back to the server detail, a failed topology read says so, a failed refresh keeps the map", async () => {
    const from = tervala.requests.length;
    const { page, errors } = await openWallWithClock({ server: true });
    await page.locator(".topo-node").first().waitFor();
    await page.getByText("部分连线按上游关系显示").waitFor();
    await expect.poll(() => page.locator(".host-card-fresh").allTextContents()).toEqual([" LIVE", "缓存 · 5 分钟前"]);
    await page.locator(".health-traffic-item").nth(1).waitFor();
    const paths = tervala.requests.slice(from).map((r: SeenRequest) => `${r.method} ${r.path}`);
    expect(paths).toContain("POST /api/servers/s%2F2/live");
    expect(paths).toContain("GET /api/servers/s%2F2");
    expect(paths).not.toContain("GET /api/servers/s1");
    expect(paths).toContain("GET /api/metrics?project=p%2F1&metric=cdn.traffic_mb&range=24h&points=86400");
    expect(paths).toContain("GET /api/boards/overview?range=24h");
    // the shared back end is one card of both projects; a failed topology read leaves the upstream links
    expect(await page.locator(".topo-node").count()).toBe(3);
    expect(await page.locator(".topo-node[data-id='api'] .topo-caption").textContent()).toBe("官网 / 官网");
    const cards = page.locator(".host-card");
    expect(await cards.nth(0).textContent()).toContain("入站 2.5 Mbps");
    expect(await cards.nth(0).locator(".host-card-meter").allTextContents()).toEqual(["CPU12.3%", "内存40%", "存储130%"]);
    // two projects of one name: two series and two entries, one from the metrics read, one from the day's board (16 × 0.5 GB)
    await expect.poll(() => page.locator(".health-traffic-item").allTextContents()).toEqual(["官网12 MB", "官网8 GB"]);

    overviewFails = true;
    await page.clock.fastForward(15_000);
    await page.getByText("概览暂时不可用").waitFor();
    expect(await page.locator(".topo-node").count()).toBe(3);
    await expect.poll(() => page.locator(".health-live").textContent()).toContain("连接中断");
    overviewFails = false;
    expect(await page.locator("body").textContent()).not.toMatch(/undefined|NaN/);
    expect(errors).toEqual([]);
    await page.screenshot({ path: `${shots}/health-server-failed-refresh.png`, fullPage: true });
    await page.close();
  });
});
