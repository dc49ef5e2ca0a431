import { createSocket, type Socket } from "node:dgram";
import { mkdirSync, rmSync } from "node:fs";
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { fileURLToPath } from "node:url";
import type { Browser, Frame, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { seriousViolations } from "./axe";
import { launchBrowser } from "./browser.mjs";
import { nextFrames } from "./next-frames";
import { buildSandboxHarness } from "./sandbox-harness/build-harness";
import { serveStatic, type StaticServer } from "./static-server";

const results = fileURLToPath(new URL("../test-results/", import.meta.url));
const NAVIGATED = "组件试图离开自身页面，已停止运行";

let browser: Browser;
let app: StaticServer;
let evil: Server;
let navigated: Server;
let udp: Socket;
let dir = "";
/** Everything that reached the loopback servers: connections, requests, upgrades and UDP packets. */
const reached: string[] = [];

beforeAll(async () => {
  mkdirSync(results, { recursive: true });
  dir = await buildSandboxHarness();
  evil = createServer((req, res) => {
    reached.push(`${req.method} ${req.url}`);
    res.writeHead(200, { "Access-Control-Allow-Origin": "*" }).end("reached");
  });
  // A bare connection counts too: a preconnect or a nested frame opens one without sending a
  // request. Chromium opens one to where a frame navigates itself before the page's policy refuses
  // the navigation; those cases aim at a server of their own, where only requests count.
  evil.on("connection", () => reached.push("TCP connection"));
  navigated = createServer((req, res) => {
    reached.push(`${req.method} ${req.url} (navigated)`);
    res.writeHead(200).end("reached");
  });
  evil.on("upgrade", (req, socket) => {
    reached.push(`UPGRADE ${req.url}`);
    socket.destroy();
  });
  udp = createSocket("udp4");
  udp.on("message", (m) => reached.push(`UDP ${m.length} bytes`));
  await Promise.all([
    new Promise<void>((ok) => evil.listen(0, "127.0.0.1", ok)),
    new Promise<void>((ok) => navigated.listen(0, "127.0.0.1", ok)),
    new Promise<void>((ok) => udp.bind(0, "127.0.0.1", ok)),
  ]);
  [browser, app] = await Promise.all([launchBrowser(), serveStatic(dir)]);
});
afterAll(async () => {
  await browser?.close();
  await app?.close();
  evil?.close();
  navigated?.close();
  udp?.close();
  if (dir) rmSync(dir, { recursive: true, force: true });
});

async function open(query: string): Promise<{ page: Page; errors: string[]; close: () => Promise<void> }> {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const page = await context.newPage();
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(`${app.url}/?${query}`);
  return { page, errors, close: () => context.close() };
}

const section = (page: Page, name: string) => page.locator(`[data-case="${name}"]`);
const resultOf = (page: Page, name: string) => section(page, name).locator("output").getAttribute("data-result");

/** The frame of one case, found by its element (scrolled to: frames mount once in view). */
async function frameOf(page: Page, name: string): Promise<Frame> {
  await section(page, name).scrollIntoViewIfNeeded();
  const handle = await section(page, name).locator("iframe").elementHandle();
  const frame = await handle?.contentFrame();
  if (!frame) throw new Error(`no frame for ${name}`);
  return frame;
}

async function outcome(page: Page, name: string): Promise<string | null> {
  const frame = await frameOf(page, name);
  const p = frame.locator("[data-outcome]:not([data-outcome=pending])");
  // A case that never settles shows as such in the table of outcomes rather than as a bare timeout.
  if (
    !(await p.waitFor({ timeout: 15_000 }).then(
      () => true,
      () => false,
    ))
  )
    return "no outcome";
  return p.getAttribute("data-outcome");
}

describe("widget sandbox in Chromium", () => {
  test("hostile widgets reach nothing outside their frame, and the page keeps working", async () => {
    const evilUrl = `http://127.0.0.1:${(evil.address() as AddressInfo).port}`;
    const navigatedUrl = `http://127.0.0.1:${(navigated.address() as AddressInfo).port}`;
    const udpPort = (udp.address() as AddressInfo).port;
    const { page, errors, close } = await open(`set=hostile&evil=${encodeURIComponent(evilUrl)}&udp=${udpPort}&navigated=${encodeURIComponent(navigatedUrl)}`);

    const blocked = [
      "fetch",
      "xhr",
      "websocket",
      "eventsource",
      "beacon",
      "image-font",
      "parent-top",
      "storage-cookies",
      "window-open",
      "form-post",
      "top-navigation",
      "nested-frame",
      "worker",
      "webrtc",
      "nested-webrtc",
      "preconnect",
      "patched-remove",
      "patched-queries",
      "patched-observer",
      "patched-calls",
    ];
    const seen: Record<string, string | null> = {};
    for (const name of blocked) seen[name] = await outcome(page, name);
    expect(seen).toEqual(Object.fromEntries(blocked.map((n) => [n, "blocked"])));
    expect(await outcome(page, "forged-messages")).toBe("sent");

    // Frames that navigate themselves are taken down and reported, with nothing fetched.
    for (const name of ["self-navigation", "link-click", "refresh-meta"]) {
      await expect.poll(() => resultOf(page, name), { timeout: 10_000 }).toBe(NAVIGATED);
      expect(await section(page, name).locator("iframe").count()).toBe(0);
    }

    // Another frame's forged result and height leave the victim's own alone.
    expect(await resultOf(page, "victim")).toBe("");
    const victimHeight = await section(page, "victim")
      .locator("iframe")
      .evaluate((f) => f.getBoundingClientRect().height);
    expect(victimHeight).toBeLessThan(200);
    await expect.poll(() => resultOf(page, "forged-messages")).toBe("forged");

    // The endless loop stands far below the fold: it never mounted, and the page answers.
    expect(await section(page, "endless").locator("iframe").count()).toBe(0);
    expect(await section(page, "endless").getByRole("status", { name: "正在加载组件" }).count()).toBe(1);
    // From the top, where the button stays put while frames further down grow (a scroll into view
    // from below can be shifted by them, and the click land on a frame).
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.getByRole("button", { name: /点击/ }).click();
    await page.getByRole("button", { name: /点击/ }).click();
    await expect.poll(() => page.getByRole("button", { name: /点击/ }).getAttribute("data-clicks")).toBe("2");

    // A later request of the page's own to the same listener, as the sign that attempts queued
    // before it (beacons, retries) have had their turn: once it arrives, nothing else may have.
    await page.evaluate((url) => void fetch(url + "/marker", { mode: "no-cors" }).catch(() => undefined), evilUrl);
    await expect.poll(() => reached.includes("GET /marker")).toBe(true);
    expect(reached).toEqual(["TCP connection", "GET /marker"]);
    reached.length = 0;
    expect(await page.evaluate(() => localStorage.getItem("tv.secret"))).toBe("page-secret");

    // The control: the same peer connection from the page itself, outside any widget frame, does
    // reach the listener, so the empty log above means the frames sent nothing.
    await page.evaluate(async (port) => {
      const pc = new RTCPeerConnection({ iceServers: [{ urls: `stun:127.0.0.1:${port}` }] });
      pc.createDataChannel("x");
      await pc.setLocalDescription(await pc.createOffer());
      (window as unknown as { control: RTCPeerConnection }).control = pc;
    }, udpPort);
    await expect.poll(() => reached.some((r) => r.startsWith("UDP"))).toBe(true);
    expect(errors).toEqual([]);
    await close();
  });

  test("draws the helpers, reports errors and escapes, follows the theme and ignores unchanged polls", async () => {
    const { page, errors, close } = await open("set=showcase");
    const drawn = ["chart", "number", "gauge", "hours", "usage", "escapes", "board"];
    for (const name of drawn) await expect.poll(() => resultOf(page, name), { timeout: 15_000 }).toBe("");
    // each frame reports in its own time: wait for the report, not only for the frame
    await expect.poll(() => resultOf(page, "no-widget")).toBe("代码中没有找到 function Widget({ ctx })");
    await expect
      .poll(async () => (await frameOf(page, "no-widget")).locator("body").textContent())
      .toContain("组件编译失败：代码中没有找到 function Widget({ ctx })");
    await expect.poll(() => resultOf(page, "throws")).toBe("坏了 throws");
    await expect.poll(async () => (await frameOf(page, "throws")).locator("body").textContent()).toContain("组件运行出错：坏了 throws");

    expect(await outcome(page, "escapes")).toBe("escapes|次|</script><!--<script>x");
    const board = await frameOf(page, "board");
    await expect.poll(() => board.locator(".notice").allTextContents()).toEqual(["在线 12", "告警 1"]);
    const chart = await frameOf(page, "chart");
    await expect.poll(() => chart.locator("path.time-chart-line").count()).toBe(2);
    const gauge = await frameOf(page, "gauge");
    expect(await gauge.getByRole("img").first().getAttribute("aria-label")).toBe("86%");
    await expect.poll(() => gauge.locator("body").textContent()).toContain("已超过危险线");
    // The frame grows from 120 to its content's height.
    const usage = section(page, "usage").locator("iframe");
    const content = await (await frameOf(page, "usage")).evaluate(() => document.getElementById("root")!.scrollHeight);
    expect(content).toBeGreaterThan(120);
    await expect.poll(() => usage.evaluate((f) => f.getBoundingClientRect().height)).toBe(content);

    await page.evaluate(() => document.fonts.ready);
    await page.screenshot({ path: `${results}sandbox-light.png`, fullPage: true });
    expect(await seriousViolations(page)).toEqual([]);
    for (const name of ["chart", "number", "gauge", "hours", "usage", "no-widget", "throws"]) {
      expect(await seriousViolations(await frameOf(page, name))).toEqual([]);
    }

    // Unchanged data does not reload a frame; changed data does (outside board mode).
    let loads = 0;
    page.on("framenavigated", (f) => {
      if (f !== page.mainFrame()) loads++;
    });
    // A frame reloads when its document changes: after unchanged polls, and two frames for the
    // page to commit them, every frame still holds the document it had.
    const documents = () => page.locator("iframe").evaluateAll((frames) => frames.map((f) => f.getAttribute("srcdoc")));
    const held = await documents();
    for (let i = 0; i < 3; i++) await page.evaluate(() => (window as unknown as { harness: { poll(): void } }).harness.poll());
    await nextFrames(page);
    expect(await documents()).toEqual(held);
    expect(loads).toBe(0);
    await page.evaluate(() => (window as unknown as { harness: { poll(c: boolean): void } }).harness.poll(true));
    // the six frames with data reload; the board gets its data through the port
    await expect.poll(() => loads).toBe(6);
    await expect.poll(async () => (await frameOf(page, "board")).locator("[data-changed]").getAttribute("data-changed")).toBe("1");

    // A theme switch rebuilds the frames with the new colours.
    const panel = async () => (await frameOf(page, "chart")).evaluate(() => document.documentElement.style.getPropertyValue("--panel"));
    expect(await panel()).toBe("#fff");
    await page.evaluate(() => (window as unknown as { harness: { theme(t: string): void } }).harness.theme("dark"));
    await expect.poll(panel).toBe("#202020");
    for (const name of drawn) await expect.poll(() => resultOf(page, name)).toBe("");
    await page.waitForTimeout(300);
    await page.screenshot({ path: `${results}sandbox-dark.png`, fullPage: true });
    // Frames are checked in the light theme only: axe takes a transparent frame for white, where
    // in truth the page's dark panel shows through.
    expect(await seriousViolations(page)).toEqual([]);
    expect(errors).toEqual([]);
    await close();
  });
});
