import { rmSync } from "node:fs";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, beforeEach, describe, expect, test } from "vitest";
import { launchBrowser } from "./browser.mjs";
import { buildHarness } from "./fixtures/build-harness";
import type { Harness } from "./fixtures/request-harness/main";
import { startFixtureServer, type FixtureServer } from "./fixtures/tervala-server";
import { serveStatic, type StaticServer } from "./static-server";

let browser: Browser;
let pageHost: StaticServer;
let harnessDir: string;
let server: FixtureServer;
let page: Page;

beforeAll(async () => {
  [browser, harnessDir] = await Promise.all([launchBrowser(), buildHarness()]);
  pageHost = await serveStatic(harnessDir);
});
afterAll(async () => {
  await browser?.close();
  await pageHost?.close();
  if (harnessDir) rmSync(harnessDir, { recursive: true, force: true });
});

beforeEach(async () => {
  server = await startFixtureServer();
  page = await browser.newPage();
  await page.goto(pageHost.url + "/");
  await expect.poll(() => page.title()).toBe("ready");
  return async () => {
    await page.close();
    await server.close();
  };
});

const harness = (p: Page) => ({
  connect: (url: string, token: string) => p.evaluate(([u, t]) => (window as unknown as { harness: Harness }).harness.connect(u, t), [url, token] as const),
  call: (method: "GET" | "POST" | "PATCH" | "DELETE", path: string, body?: unknown, abortAfterMs?: number) =>
    p.evaluate(([m, pa, b, a]) => (window as unknown as { harness: Harness }).harness.call(m, pa, b, a), [method, path, body, abortAfterMs] as const),
  identity: (address: string, key: string) =>
    p.evaluate(([a, k]) => (window as unknown as { harness: Harness }).harness.identity(a, k), [address, key] as const),
  openStream: (path: string) => p.evaluate((pa) => (window as unknown as { harness: Harness }).harness.openStream(pa), path),
  closeStream: () => p.evaluate(() => (window as unknown as { harness: Harness }).harness.closeStream()),
  events: () => p.evaluate(() => (window as unknown as { harness: Harness }).harness.events),
  states: () => p.evaluate(() => (window as unknown as { harness: Harness }).harness.states),
});

describe("request layer in Chromium against a server of another origin", () => {
  test("the page and the server are of different origins", () => {
    expect(new URL(pageHost.url).origin).not.toBe(new URL(server.url).origin);
  });

  test("sends the bearer key across origins after a preflight, and JSON bodies as JSON", async () => {
    const h = harness(page);
    await h.connect(server.url, server.token);
    expect(await h.call("GET", "/api/settings")).toEqual({ ok: true, value: { model: "fixture" } });
    expect(await h.call("POST", "/api/echo", { name: "官网" })).toEqual({
      ok: true,
      value: { method: "POST", contentType: "application/json", body: { name: "官网" } },
    });

    const get = server.requests.find((r) => r.method === "GET" && r.path === "/api/settings");
    expect(get?.headers.authorization).toBe("Bearer " + server.token);
    expect(get?.headers.origin).toBe(new URL(pageHost.url).origin);
    const preflight = server.requests.find((r) => r.method === "OPTIONS" && r.path === "/api/settings");
    expect(preflight?.headers["access-control-request-headers"]).toContain("authorization");
  });

  test("decodes failures and odd answers into request errors", async () => {
    server.route("GET /api/text", { body: "queued", contentType: "text/plain" });
    server.route("GET /api/empty", { status: 200, body: "" });
    server.route("GET /api/gateway", { status: 502, body: "<h1>Bad Gateway</h1>", contentType: "text/html" });
    server.route("POST /api/projects", { status: 400, json: { error: "名称不能为空" } });
    const h = harness(page);
    await h.connect(server.url, "tvk_wrong");
    expect(await h.call("GET", "/api/settings")).toMatchObject({ ok: false, message: "密钥无效或已撤销", status: 401 });

    await h.connect(server.url, server.token);
    expect(await h.call("GET", "/api/text")).toEqual({ ok: true, value: "queued" });
    expect(await h.call("GET", "/api/empty")).toEqual({ ok: true, value: null });
    expect(await h.call("GET", "/api/gateway")).toMatchObject({ ok: false, name: "RequestError", message: "HTTP 502", status: 502 });
    expect(await h.call("POST", "/api/projects", {})).toMatchObject({ ok: false, message: "名称不能为空", status: 400 });

    const closed = await startFixtureServer();
    const deadUrl = closed.url;
    await closed.close();
    await h.connect(deadUrl, "k");
    expect(await h.call("GET", "/api/settings")).toMatchObject({ ok: false, name: "RequestError", status: 0, message: "无法连接服务器：Failed to fetch" });
  });

  test("an aborted request fails as a request that got no answer", async () => {
    const h = harness(page);
    await h.connect(server.url, server.token);
    // the stream never ends, so the read is still open when the signal fires
    const outcome = await h.call("GET", "/api/stream", undefined, 100);
    expect(outcome).toMatchObject({ ok: false, name: "RequestError", status: 0 });
    expect(String((outcome as { message?: unknown }).message)).toMatch(/^无法连接服务器：/);
  });

  test("checks a server's identity and key", async () => {
    const h = harness(page);
    expect(await h.identity(server.url, server.token)).toEqual({ ok: true, value: { name: "测试服务端", version: "9.9.9" } });
    expect(await h.identity(server.url, "tvk_wrong")).toMatchObject({ ok: false, message: "密钥不正确", status: 401 });
    const ping = server.requests.find((r) => r.path === "/api/ping");
    expect(ping?.headers.authorization).toBeUndefined();

    const other = await startFixtureServer({ ping: { body: "<html>router</html>", contentType: "text/html" } });
    expect(await h.identity(other.url, other.token)).toMatchObject({ ok: false, message: "该地址不是 Tervala 服务端" });
    await other.close();
  });

  test("a streamed body delivers events, survives hostile framing, drops and reconnects", async () => {
    const h = harness(page);
    await h.connect(server.url, server.token);
    await h.openStream("/api/stream");
    await server.waitForStreams(1);
    await expect.poll(() => h.states()).toEqual([true]);
    expect(server.requests.find((r) => r.method === "GET" && r.path === "/api/stream")?.headers.authorization).toBe("Bearer " + server.token);

    // one event split inside a multi-byte character, with CR LF, between junk blocks
    const bytes = Buffer.from('data: {"type":"alert","data":{"title":"磁盘告警"}}\r\n\r\n', "utf8");
    const cut = bytes.indexOf(Buffer.from("告")) + 1;
    server.write(': keep-alive\n\ndata: {broken\n\ndata:{"type":"x"}\n\n');
    // The first half goes out in one write behind a whole event: once the page has that event
    // it has read the first half too, so the second half is certain to be a read of its own.
    server.write(Buffer.concat([Buffer.from('data: {"type":"mark","data":1}\n\n'), bytes.subarray(0, cut)]));
    await expect.poll(() => h.events()).toEqual([{ type: "mark", data: 1 }]);
    server.write(bytes.subarray(cut));
    server.send({ type: "task", data: { projectId: "p1" } });
    await expect
      .poll(() => h.events())
      .toEqual([
        { type: "mark", data: 1 },
        { type: "alert", data: { title: "磁盘告警" } },
        { type: "task", data: { projectId: "p1" } },
      ]);

    server.refuseStreams(1);
    server.drop();
    await expect.poll(() => h.states(), { timeout: 10_000 }).toEqual([true, false, false, true]);
    expect(server.streamsOpened).toBe(2);
    server.send({ type: "activity", data: {} });
    await expect.poll(() => h.events()).toHaveLength(4);

    await h.closeStream();
    await expect.poll(() => server.openStreams()).toBe(0);
  });
});
