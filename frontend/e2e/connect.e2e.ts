import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { encodeConnectionCode } from "../core/connections/connection-code";
import { serveApp, sendJson, type AppServer } from "./app-server";
import { launchBrowser } from "./browser.mjs";
import { startFixtureServer, type FixtureServer } from "./fixtures/tervala-server";
import { serveStatic, type StaticServer } from "./static-server";

let browser: Browser;
let app: StaticServer;
let tervala: FixtureServer;

beforeAll(async () => {
  [browser, app, tervala] = await Promise.all([launchBrowser(), serveStatic(), startFixtureServer()]);
});
afterAll(async () => {
  await browser?.close();
  await Promise.all([app?.close(), tervala?.close()]);
});

async function freshPage(path = "/connect", base = app.url): Promise<Page> {
  const page = await browser.newPage({ viewport: { width: 1360, height: 900 } });
  await page.goto(base + path);
  await page.locator(".connect-page, .frame").first().waitFor();
  return page;
}

const stored = (page: Page) =>
  page.evaluate(() => ({
    list: JSON.parse(localStorage.getItem("tv.connections") ?? "[]") as { id: string; name: string; url: string; token: string }[],
    active: localStorage.getItem("tv.active"),
  }));

const message = (page: Page) => page.locator(".connect-message").textContent();

describe("connecting by code", () => {
  test("a good code checks the server, saves it, shows the toast and opens the frame", async () => {
    const page = await freshPage();
    const code = encodeConnectionCode({ u: tervala.url + "/", t: tervala.token });
    await page.getByLabel("连接码").fill(`\n  ${code}  \n`);
    await expect.poll(() => page.locator(".connect-target").textContent()).toBe("连接至 " + tervala.url);
    await page.getByRole("button", { name: "连接", exact: true }).click();

    await page.waitForURL(app.url + "/");
    expect(await page.getByRole("status").filter({ hasText: "已连接" }).textContent()).toBe("已连接 测试服务端");
    const { list, active } = await stored(page);
    expect(list).toMatchObject([{ name: "测试服务端", url: tervala.url, token: tervala.token, kind: "server" }]);
    expect(active).toBe(list[0].id);
    // the live stream of the new frame opens and the environment link names the server
    await expect.poll(() => page.locator(".env-label").textContent()).toBe("测试服务端");
    expect(await page.locator(".env-link").getAttribute("title")).toBe(tervala.url);
    await page.close();
  });

  test("a malformed code gives its message, asks no server and saves nothing", async () => {
    const page = await freshPage();
    const before = tervala.requests.length;
    await page.getByLabel("连接码").fill("tv1:not-a-code");
    await page.getByRole("button", { name: "连接", exact: true }).click();
    expect(await message(page)).toBe("连接码格式不对：应以 tv1: 开头，可在服务器上执行 tervala info 查看");
    expect(await page.locator(".connect-target").count()).toBe(0);
    expect(tervala.requests.length).toBe(before);
    expect((await stored(page)).list).toEqual([]);
    await page.close();
  });
});

describe("connecting by address and key", () => {
  async function tryManual(page: Page, address: string, key: string) {
    await page.getByRole("tab", { name: "地址 + 密钥" }).click();
    await page.getByLabel("服务器地址").fill(address);
    await page.getByLabel("连接密钥").fill(key);
    await page.getByRole("button", { name: "连接", exact: true }).click();
    await expect.poll(() => page.locator(".connect-message").count()).toBe(1);
    return message(page);
  }

  test("the key is typed into a password field and the typed name wins", async () => {
    const page = await freshPage();
    await page.getByRole("tab", { name: "地址 + 密钥" }).click();
    expect(await page.getByLabel("连接密钥").getAttribute("type")).toBe("password");
    await page.getByLabel("服务器地址").fill(tervala.url.replace("http://", "") + "//");
    await page.getByLabel("连接密钥").fill(`  ${tervala.token} `);
    await page.getByLabel("显示名称（可选）").fill("  办公室  ");
    await page.getByRole("button", { name: "连接", exact: true }).click();
    await page.waitForURL(app.url + "/");
    expect((await stored(page)).list).toMatchObject([{ name: "办公室", url: tervala.url, token: tervala.token }]);
    await page.close();
  });

  test.each([
    ["a closed port", "unreachable", "无法连接服务器，请检查地址、端口与网络。"],
    ["a ping that fails", "ping500", "服务端返回 HTTP 500"],
    ["another program", "notTervala", "该地址不是 Tervala 服务端"],
    ["a wrong key", "wrongKey", "密钥不正确"],
    ["a settings read that fails", "settings500", "HTTP 500"],
  ])("%s shows its message and saves nothing", async (_name, kind, expected) => {
    const servers: FixtureServer[] = [];
    let address = tervala.url;
    let key = tervala.token;
    if (kind === "unreachable") {
      const gone = await startFixtureServer();
      address = gone.url;
      await gone.close();
    } else if (kind === "ping500" || kind === "notTervala") {
      const ping = kind === "ping500" ? { status: 500, body: "oops" } : { json: { app: "grafana", name: "x" } };
      servers.push(await startFixtureServer({ ping }));
      address = servers[0].url;
    } else if (kind === "wrongKey") {
      key = "tvk_wrong";
    } else {
      servers.push(await startFixtureServer({ routes: { "GET /api/settings": { status: 500, json: {} } } }));
      address = servers[0].url;
      key = servers[0].token;
    }
    const page = await freshPage();
    expect(await tryManual(page, address, key)).toBe(expected);
    expect(await stored(page)).toEqual({ list: [], active: null });
    expect(new URL(page.url()).pathname).toBe("/connect");
    // the key never shows on the page
    expect(await page.locator("body").innerText()).not.toContain(key);
    await page.close();
    await Promise.all(servers.map((s) => s.close()));
  });

  test.each([
    ["credentials in the address", "https://admin:secret@ops.example.com", "tvk_x"],
    ["an empty key", "https://ops.example.com", "   "],
    ["another scheme", "ftp://ops.example.com", "tvk_x"],
  ])("%s is refused before any request", async (_name, address, key) => {
    const page = await freshPage();
    const requests: string[] = [];
    page.on("request", (r) => requests.push(r.url()));
    expect(await tryManual(page, address, key)).toBe("请填写有效的 HTTP 或 HTTPS 地址和密钥");
    expect(requests.filter((u) => u.includes("/api/"))).toEqual([]);
    await page.close();
  });
});

describe("saved servers", () => {
  test("rows enter and remove; removing the active one clears it; expired ones are not listed", async () => {
    const page = await freshPage();
    await page.evaluate((url) => {
      const now = Math.floor(Date.now() / 1000);
      localStorage.setItem(
        "tv.connections",
        JSON.stringify([
          { id: "aaaaaaaa", name: "甲", url, token: "tvk_fixture_key", kind: "server" },
          { id: "bbbbbbbb", name: "乙", url: "http://127.0.0.1:9", token: "tvk_b", kind: "server" },
          { id: "cccccccc", name: "过期", url: "http://127.0.0.1:8", token: "tvw_c", kind: "server", expiresAt: now - 5 },
        ]),
      );
      localStorage.setItem("tv.active", "bbbbbbbb");
    }, tervala.url);
    await page.reload();
    const rows = page.locator(".saved-row .saved-name");
    await expect.poll(() => rows.allTextContents()).toEqual(["甲", "乙"]);

    page.once("dialog", (d) => void d.accept());
    await page.getByRole("button", { name: "删除 乙" }).click();
    expect(await rows.allTextContents()).toEqual(["甲"]);
    expect((await stored(page)).active).toBeNull();

    page.once("dialog", (d) => void d.dismiss());
    await page.getByRole("button", { name: "删除 甲" }).click();
    expect(await rows.allTextContents()).toEqual(["甲"]);

    await page.getByRole("button", { name: "进入 甲" }).click();
    await page.waitForURL(app.url + "/");
    expect((await stored(page)).active).toBe("aaaaaaaa");
    await page.close();
  });

  test("removing the active server, then going back, lands on /connect with nothing of that server", async () => {
    tervala.route("GET /api/overview", { json: { kpi: { openAlerts: 3 }, projects: [] } });
    const page = await freshPage();
    await page.evaluate((url) => {
      localStorage.setItem("tv.connections", JSON.stringify([{ id: "aaaaaaaa", name: "甲", url, token: "tvk_fixture_key", kind: "server" }]));
      localStorage.setItem("tv.active", "aaaaaaaa");
    }, tervala.url);
    await page.goto(app.url + "/");
    await page.locator(".frame").waitFor();
    await expect.poll(() => page.locator(".env-label").textContent()).toBe("甲");

    await page.locator(".env-link").click(); // in-page navigation: history without a reload
    await page.locator(".connect-page").waitFor();
    page.once("dialog", (d) => void d.accept());
    await page.getByRole("button", { name: "删除 甲" }).click();
    await expect.poll(() => page.locator(".saved-row").count()).toBe(0);
    await page.goBack();

    await expect.poll(() => new URL(page.url()).pathname).toBe("/connect");
    expect(await page.locator(".frame").count()).toBe(0);
    expect(await page.evaluate(() => localStorage.getItem("tv.active"))).toBeNull();
    await page.close();
  });

  test("an expired active web token counts as none: the frame sends the page to /connect", async () => {
    const page = await freshPage();
    await page.evaluate(() => {
      const now = Math.floor(Date.now() / 1000);
      localStorage.setItem(
        "tv.connections",
        JSON.stringify([{ id: "cccccccc", name: "过期", url: "http://127.0.0.1:8", token: "tvw_c", kind: "server", expiresAt: now - 5 }]),
      );
      localStorage.setItem("tv.active", "cccccccc");
    });
    await page.goto(app.url + "/projects/abc");
    await page.waitForURL(app.url + "/connect");
    expect(await page.locator(".saved-row").count()).toBe(0);
    await page.close();
  });

  test("unreadable storage gives an empty list, not an error", async () => {
    const page = await freshPage();
    await page.evaluate(() => localStorage.setItem("tv.connections", "{not json"));
    await page.reload();
    await page.getByRole("heading", { name: "连接你的 Tervala" }).waitFor();
    expect(await page.locator(".saved").count()).toBe(0);
    await page.close();
  });

  test("the demo button opens the demo frame", async () => {
    const page = await freshPage();
    await page.getByRole("button", { name: "先看看演示数据" }).click();
    await page.waitForURL(app.url + "/");
    expect(await page.locator(".env-label").textContent()).toBe("演示模式");
    expect((await stored(page)).active).toBe("demo");
    await page.close();
  });
});

describe("direct link", () => {
  let own: AppServer;
  const ticket = "0123456789abcdef".repeat(3);
  beforeAll(async () => {
    own = await serveApp();
  });
  afterAll(() => own?.close());

  test("a good ticket saves the page's own server with the web token and opens the frame", async () => {
    own.setApi((call, res) => {
      if (call.path === "/api/login/exchange" && call.method === "POST") {
        return sendJson(res, { token: "tvw_web_token", name: "", expiresAt: Math.floor(Date.now() / 1000) + 3600 });
      }
      return false;
    });
    const page = await browser.newPage();
    await page.goto(own.url + "/connect#login=" + ticket);
    await page.waitForURL(own.url + "/");
    const { list, active } = await stored(page);
    expect(list).toMatchObject([{ name: "127.0.0.1", url: own.url, token: "tvw_web_token" }]);
    expect(active).toBe(list[0].id);
    expect(JSON.parse(own.calls.find((c) => c.path === "/api/login/exchange")!.body)).toEqual({ ticket });
    // the ticket is in neither the address nor the history
    expect(page.url()).not.toContain(ticket);
    await page.goBack();
    expect(page.url()).toBe("about:blank");
    await page.close();
  });

  test.each([
    ["47 digits", ticket.slice(1), false],
    ["capital letters", ticket.toUpperCase(), false],
    ["a refused ticket", ticket, true],
  ])("%s ends at the failure page with its message", async (_name, t, asks) => {
    own.calls.length = 0;
    own.setApi((call, res) => (call.path === "/api/login/exchange" ? sendJson(res, { error: "used" }, 403) : false));
    const page = await browser.newPage();
    await page.goto(own.url + "/connect#login=" + t);
    await page.waitForURL(own.url + "/connect?login=failed");
    expect(await message(page)).toBe("直达链接不可用。请运行 tervala info 获取新链接，或使用连接码。");
    expect(own.calls.some((c) => c.path === "/api/login/exchange")).toBe(asks);
    expect((await stored(page)).list).toEqual([]);
    await page.close();
  });

  test("a redirected exchange fails", async () => {
    own.setApi((call, res) => {
      if (call.path !== "/api/login/exchange") return false;
      res.writeHead(307, { Location: "/api/elsewhere" }).end();
      return true;
    });
    const page = await browser.newPage();
    await page.goto(own.url + "/connect#login=" + ticket);
    await page.waitForURL(own.url + "/connect?login=failed");
    expect(own.calls.some((c) => c.path === "/api/elsewhere")).toBe(false);
    await page.close();
  });
});

describe("the rest of the connect page", () => {
  test("copying the install command toasts, and a missing clipboard says so", async () => {
    const context = await browser.newContext();
    await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: app.url });
    const page = await context.newPage();
    await page.goto(app.url + "/connect");
    await page.getByRole("button", { name: "复制命令" }).click();
    await page.getByText("已复制命令").waitFor();
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe("curl -fsSL https://download.tervala.dev/install.sh | sudo bash");
    await page.evaluate(() => Object.defineProperty(navigator, "clipboard", { value: undefined }));
    await page.getByRole("button", { name: "复制命令" }).click();
    expect(await page.getByRole("alert").filter({ hasText: "剪贴板" }).textContent()).toBe("无法访问剪贴板，请长按命令复制");
    await context.close();
  });

  test("downloads point at the download server; iOS opens its beta page in a new tab", async () => {
    const page = await freshPage();
    const links = await page
      .locator(".download")
      .evaluateAll((as) => as.map((a) => [a.textContent, a.getAttribute("href"), a.getAttribute("download"), a.getAttribute("target")]));
    expect(links).toEqual([
      ["Windowsx64 · EXE", "https://download.tervala.dev/clients/tervala-windows-x64.exe", "tervala-windows-x64.exe", null],
      ["macOS通用版 · DMG", "https://download.tervala.dev/clients/tervala-macos-universal.dmg", "tervala-macos-universal.dmg", null],
      ["Android安卓 · APK", "https://download.tervala.dev/clients/tervala-android.apk", "tervala-android.apk", null],
      ["iOSTestFlight", "https://testflight.apple.com/join/tervala", null, "_blank"],
    ]);
    await page.close();
  });
});

describe("showcase", () => {
  const current = (page: Page) => page.locator('.showcase-pick[aria-pressed="true"]').textContent();
  const exposed = (page: Page) =>
    page
      .locator(".showcase-card")
      .evaluateAll((cards) =>
        cards.filter((c) => c.getAttribute("aria-hidden") !== "true" && !(c as HTMLElement).inert).map((c) => c.querySelector("h3")?.textContent),
      );

  /** Which card the track shows, once a smooth scroll has come to rest on one (-1 until then). */
  const shownCard = (page: Page) =>
    page.locator(".showcase-track").evaluate((el) => {
      const at = el.scrollLeft / el.clientWidth;
      return Number.isInteger(at) ? at : -1;
    });

  test("the controls move and wrap; the current card follows the scroll position", async () => {
    const page = await freshPage();
    await page.getByRole("button", { name: "暂停轮播" }).click();
    // each step waits for the smooth scroll to end: a scroll on its way marks the cards it passes
    await page.getByRole("button", { name: "上一项" }).click();
    await expect.poll(() => shownCard(page)).toBe(2);
    await expect.poll(() => current(page)).toBe("异常追踪");
    await page.getByRole("button", { name: "下一项" }).click();
    await expect.poll(() => shownCard(page)).toBe(0);
    await expect.poll(() => current(page)).toBe("项目访问趋势");
    await expect.poll(() => exposed(page)).toEqual(["项目访问趋势"]); // out of reach once the effect has run
    // the sample rows of the other cards are drawn: servers with their loads, events with their times
    expect(await page.locator(".showcase-load").allTextContents()).toEqual(["32%", "87%", "19%"]);
    expect(await page.locator(".showcase-time").allTextContents()).toEqual(["10:21", "10:22", "10:25"]);

    // a swipe of the track (here: scrolling it) makes the card in view the current one
    await page.locator(".showcase-track").evaluate((el) => el.scrollTo({ left: el.clientWidth * 2, behavior: "instant" }));
    await expect.poll(() => current(page)).toBe("异常追踪");
    await expect.poll(() => exposed(page)).toEqual(["异常追踪"]);
    await page.close();
  });

  test("it turns every 7 s, but not while the pointer rests over it", async () => {
    const page = await browser.newPage({ viewport: { width: 1360, height: 900 } });
    await page.clock.install();
    await page.goto(app.url + "/connect");
    await page.getByRole("button", { name: "暂停轮播" }).waitFor();
    await page.mouse.move(5, 5);
    await page.clock.pauseAt(Date.now() + 1000);
    await page.clock.runFor(7000);
    await expect.poll(() => current(page)).toBe("服务器负载");

    await page.locator(".showcase-card").nth(1).hover();
    await page.clock.runFor(30_000);
    expect(await current(page)).toBe("服务器负载");
    await page.mouse.move(5, 5);
    await page.clock.runFor(6999);
    expect(await current(page)).toBe("服务器负载");
    await page.clock.runFor(1);
    await expect.poll(() => current(page)).toBe("异常追踪");
    await page.close();
  });

  test("under reduced motion it starts paused and jumps without smooth scrolling", async () => {
    const page = await browser.newPage({ reducedMotion: "reduce" });
    await page.goto(app.url + "/connect");
    await page.getByRole("button", { name: "自动轮播" }).waitFor();
    const track = page.locator(".showcase-track");
    expect(await track.evaluate((el) => getComputedStyle(el).scrollBehavior)).toBe("auto");
    await page.getByRole("button", { name: "服务器负载" }).click();
    // no animation: the track is at the second card at once
    expect(await track.evaluate((el) => el.scrollLeft / el.clientWidth)).toBe(1);
    await page.close();
  });
});
