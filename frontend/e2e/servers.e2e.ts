import { mkdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { seriousViolations } from "./axe";
import { launchBrowser } from "./browser.mjs";
import { openSignedIn } from "./open-signed-in";
import { startFixtureServer, type FixtureServer, type SeenRequest } from "./fixtures/tervala-server";
import { SHOT_SIZES } from "./shot-sizes";
import { serveStatic, type StaticServer } from "./static-server";

// The servers pages on the demo connection (tiles, discovery, the server page with its map and
// live polling, screenshots) and against a fixture server (adding with a key and what is left
// of it afterwards, deletion asking first, the 5 s live polling).
const results = fileURLToPath(new URL("../test-results/", import.meta.url));

const KEY_BODY = "b3BlbnNzaC1rZXktdjEAAAAABG5vbmUAAAAEbm9uZQ-fixture-secret";
const KEY = `-----BEGIN OPENSSH PRIVATE KEY-----\n${KEY_BODY}\n-----END OPENSSH PRIVATE KEY-----\n`;

const remote = (over: Record<string, unknown> = {}) => ({
  id: "s/1",
  name: "edge-1",
  host: "203.0.113.40",
  port: 22,
  user: "root",
  authType: "key",
  status: "ok",
  facts: { os: "Debian 12", cpus: 2, memMb: 2048 },
  lastSeen: new Date().toISOString(),
  lastError: "",
  projectIds: ["p1"],
  collectors: [],
  ...over,
});

let browser: Browser;
let app: StaticServer;
let tervala: FixtureServer;
let servers: unknown[] = [];

beforeAll(async () => {
  mkdirSync(results, { recursive: true });
  [browser, app, tervala] = await Promise.all([
    launchBrowser(),
    serveStatic(),
    startFixtureServer({
      routes: {
        "GET /api/overview": { json: { projects: [{ project: { id: "p1", name: "官网" } }] } },
        "GET /api/servers": () => ({ json: servers }),
        "GET /api/repository-links": { json: [] },
      },
    }),
  ]);
});
afterAll(async () => {
  await browser?.close();
  await Promise.all([app?.close(), tervala?.close()]);
});

async function open(
  path: string,
  { server = false, theme = "light", width = 1360 }: { server?: boolean; theme?: "light" | "dark"; width?: number } = {},
): Promise<Page> {
  const page = await openSignedIn(browser, app.url, path, { server: server ? tervala : undefined, theme, width });
  await page.locator(".servers-page, .host-page").first().waitFor();
  return page;
}

const settle = async (page: Page) => {
  await page.waitForLoadState("networkidle");
  await page.waitForFunction(() => document.querySelectorAll("[aria-busy='true']").length === 0, undefined, { timeout: 10_000 });
};

describe("on the demo connection", () => {
  test("tiles, discovery with the demo's answer, and the server page with its map going live", async () => {
    const page = await open("/servers");
    const local = page.getByRole("article", { name: "本机" });
    await local.waitFor();
    expect(await local.getByText("Tervala 所在主机").count()).toBe(1);
    expect(await local.getByRole("button", { name: "删除服务器" }).count()).toBe(0);
    expect(await local.getByRole("button", { name: "重置主机密钥" }).count()).toBe(0);
    const hk = page.getByRole("article", { name: "hk-web-1" });
    expect(await hk.getByRole("list", { name: "服务器信息" }).textContent()).toBe("Ubuntu 22.04 LTS4 核7.8 GB4 容器密码");
    await expect.poll(() => hk.locator(".server-usage .cpu-history").count()).toBe(1);

    await hk.getByRole("button", { name: "探查" }).click();
    const discovery = page.getByRole("dialog", { name: "探查 hk-web-1" });
    await discovery.getByText("Docker 容器 · 0").waitFor();
    expect(await discovery.getByText("没有发现容器").count()).toBe(1);
    await discovery.getByRole("button", { name: "关闭" }).click();

    await hk.getByRole("link", { name: "hk-web-1", exact: true }).click();
    await page.waitForURL(/\/servers\/srv_hk1$/);
    await page.locator(".project-live[data-live]").waitFor();
    await expect.poll(() => page.locator(".project-live .live-text").textContent()).toBe("LIVE");
    await page.locator(".host-map .topo-node").first().waitFor();
    await expect.poll(() => page.getByRole("combobox", { name: "筛选项目架构" }).count()).toBe(1);
    await page.locator(".host-health .monitor-detail").waitFor();
    expect(await page.locator("body").textContent()).not.toMatch(/undefined|NaN/);
    await page.close();
  });

  test.each(["light", "dark"] as const)("the add and discovery dialogs have no serious finding in the %s theme", async (theme) => {
    const page = await open("/servers", { theme });
    await page.getByRole("button", { name: "添加服务器" }).click();
    await page.getByRole("dialog", { name: "添加服务器" }).waitFor();
    expect(await seriousViolations(page)).toEqual([]);
    await page.keyboard.press("Escape");
    await page.getByRole("article", { name: "sh-gw-1" }).getByRole("button", { name: "探查" }).click();
    await page.getByRole("dialog", { name: "探查 sh-gw-1" }).getByText("没有发现容器").waitFor();
    expect(await seriousViolations(page)).toEqual([]);
    await page.close();
  });

  test.each(SHOT_SIZES)("screenshots in the %s theme at %d px", async (theme, width) => {
    const page = await open("/servers", { theme, width });
    await settle(page);
    expect(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth)).toBe(true);
    await page.screenshot({ path: `${results}servers-${theme}-${width}.png`, fullPage: true });
    await page.goto(app.url + "/servers/srv_hk1");
    await page.locator(".host-map .topo-node").first().waitFor();
    await settle(page);
    expect(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth)).toBe(true);
    await page.screenshot({ path: `${results}server-${theme}-${width}.png`, fullPage: true });
    await page.close();
  });
});

describe("against a server", () => {
  const seen = (from: number) => tervala.requests.slice(from);
  const trace = (r: SeenRequest) => r.path + JSON.stringify(r.headers) + r.body;

  test("adding with a key posts it once and leaves no trace of it in storage or later requests", async () => {
    servers = [];
    let posted = "";
    tervala.route("POST /api/servers", (r) => {
      posted = r.body;
      servers = [remote({ id: "s9", name: "", host: "203.0.113.9", port: 22 })];
      return { json: { id: "s9" } };
    });
    tervala.route("POST /api/servers/s9/discover", {
      json: {
        facts: { hostname: "edge-9", os: "Debian 12 (bookworm)", kernel: "6.1.0-18-amd64", cpus: 2, memory: "1.9 GiB" },
        containers: [
          { name: "gateway", image: "caddy:2.8", state: "running", status: "Up 6 days", ports: ["0.0.0.0:443->443/tcp", "0.0.0.0:80->80/tcp"] },
          { name: "migrate", image: "acme/api:1.4", state: "exited", status: "Exited (0) 3 hours ago", ports: [] },
        ],
        disks: ["Filesystem  Size  Used Avail Use% Mounted on", "/dev/vda1    40G   18G   20G  48% /"],
      },
    });
    const page = await open("/servers", { server: true });
    await page.getByRole("heading", { name: "还没有服务器" }).waitFor();
    await page.getByRole("button", { name: "添加服务器" }).click();
    const dialog = page.getByRole("dialog", { name: "添加服务器" });
    await dialog.getByLabel("IP / 域名").fill("  203.0.113.9 ");
    await dialog.getByLabel("SSH 端口").fill("abc");
    await dialog.getByLabel("私钥（可选）").fill(KEY);
    const from = tervala.requests.length;
    await dialog.getByRole("button", { name: "测试连接并保存" }).click();
    await page.getByText("服务器已接入，正在探查").waitFor();
    expect(JSON.parse(posted)).toEqual({ name: "", host: "203.0.113.9", port: 22, user: "root", password: "", privateKey: KEY });
    await expect.poll(() => dialog.count()).toBe(0);
    // the list is read again and the new server is named by its host
    await page.getByRole("article", { name: "203.0.113.9" }).waitFor();

    // reopened: empty again
    await page.getByRole("button", { name: "添加服务器" }).click();
    expect(await dialog.getByLabel("私钥（可选）").inputValue()).toBe("");
    await page.keyboard.press("Escape");
    await page.getByRole("article", { name: "203.0.113.9" }).getByRole("button", { name: "探查" }).click();
    const discovery = page.getByRole("dialog", { name: "探查 203.0.113.9" });
    await discovery.getByRole("table").waitFor();
    expect(await discovery.getByRole("row").count()).toBe(3);
    await page.screenshot({ path: `${results}servers-discovery.png` });

    const storage = await page.evaluate(() => JSON.stringify([{ ...localStorage }, { ...sessionStorage }]));
    expect(storage).not.toContain(KEY_BODY);
    const after = seen(from).filter((r) => !(r.method === "POST" && r.path === "/api/servers"));
    expect(after.length).toBeGreaterThan(0);
    expect(after.filter((r) => trace(r).includes(KEY_BODY))).toEqual([]);
    expect(seen(from).filter((r) => r.method === "POST" && r.path === "/api/servers")).toHaveLength(1);
    await page.close();
  });

  test("deletion asks first, naming the server, and sends the encoded id only on yes", async () => {
    servers = [remote()];
    tervala.route("DELETE /api/servers/s%2F1", () => {
      servers = [];
      return { json: { ok: true } };
    });
    const page = await open("/servers", { server: true });
    const tile = page.getByRole("article", { name: "edge-1" });
    const questions: string[] = [];
    page.once("dialog", (d) => {
      questions.push(d.message());
      void d.dismiss();
    });
    await tile.getByRole("button", { name: "删除服务器" }).click();
    await expect.poll(() => questions.length).toBe(1);
    expect(tervala.requests.filter((r) => r.method === "DELETE")).toHaveLength(0);
    page.once("dialog", (d) => {
      questions.push(d.message());
      void d.accept();
    });
    await tile.getByRole("button", { name: "删除服务器" }).click();
    await page.getByRole("heading", { name: "还没有服务器" }).waitFor();
    expect(questions).toEqual(["删除服务器「edge-1」？相关采集器会失败。", "删除服务器「edge-1」？相关采集器会失败。"]);
    expect(tervala.requests.filter((r) => r.method === "DELETE").map((r) => r.path)).toEqual(["/api/servers/s%2F1"]);
    await page.close();
  });

  test("the server page polls live every 5 s and shows each answer without its own refetch", async () => {
    const times: number[] = [];
    const detail = (os: string) => ({ server: remote({ id: "s1", facts: { os, cpus: 2, memMb: 2048 } }), projects: [], samples: [] });
    tervala.route("GET /api/servers/s1", { json: detail("Debian 12") });
    tervala.route("POST /api/servers/s1/live", () => {
      times.push(Date.now());
      return { json: { ...detail("Debian 12 · 第 " + times.length + " 次"), live: { total: 1, fresh: 1, lastRun: new Date().toISOString() } } };
    });
    const from = tervala.requests.length;
    const page = await open("/servers/s1", { server: true });
    await page.locator(".project-live[data-live]").waitFor();
    await expect.poll(() => times.length, { timeout: 14_000, interval: 200 }).toBeGreaterThanOrEqual(3);
    const gaps = times.slice(1).map((t, i) => t - times[i]);
    for (const gap of gaps) expect(Math.abs(gap - 5000)).toBeLessThan(600);
    await expect.poll(() => page.locator(".host-facts").textContent()).toContain(`第 ${times.length} 次`);
    expect(seen(from).filter((r) => r.method === "GET" && r.path === "/api/servers/s1")).toHaveLength(1);
    expect(
      seen(from)
        .filter((r) => r.method === "POST" && r.path === "/api/servers/s1/live")
        .every((r) => r.body === "{}"),
    ).toBe(true);
    await page.close();
  });
});
