import { mkdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, beforeEach, describe, expect, test } from "vitest";
import { seriousViolations } from "./axe";
import { browserAndApp } from "./browser-and-app";
import { serveKeys, type FixtureKeys } from "./fixtures/external-keys";
import { startFixtureServer, type FixtureServer } from "./fixtures/tervala-server";
import { openSignedIn, type SignedInSetup } from "./open-signed-in";
import { SHOT_SIZES } from "./shot-sizes";

// The external agent page against a fixture server and on the demo. The key in clear must appear
// in no storage, in no request (only in the answers of its own reveals) and nowhere in the page
// once hidden or left; axe and screenshots in both themes at both widths.
const SHOTS = fileURLToPath(new URL("../test-results/external-agent/", import.meta.url));
const SECRET = "tvsk_live_7Hq2ZxW9mN4pR8sT1vY6";
const OLD_SECRET = "tvsk_live_old_K3j5L7n9P1r3T5v7";
const MASKED = "tvsk_" + "•".repeat(16);
const inDays = (days: number) => Math.floor(Date.now() / 1000) + days * 86_400;

const freshKeys = (): FixtureKeys => ({
  keys: [
    {
      id: "k-old",
      name: "Codex · 日常运维",
      scope: "ops",
      expiresAt: inDays(2) - 3600,
      lastUsed: inDays(0) - 7200,
      credentials: ["cred-1", "cred-gone"],
      secret: OLD_SECRET,
    },
    { id: "k/2", name: "Claude · 面板", scope: "panel", expiresAt: inDays(29) + 60, credentials: [], secret: SECRET },
  ],
  credentials: [{ id: "cred-1", name: "商城 · 项目上报", kind: "ingest", target: "p1" }],
  reveals: {},
});

const suite = browserAndApp();
let tervala: FixtureServer;
let store: FixtureKeys;

beforeAll(async () => {
  mkdirSync(SHOTS, { recursive: true });
  tervala = await startFixtureServer({ routes: { "GET /api/overview": { json: { projects: [] } } } });
});
afterAll(async () => {
  await tervala?.close();
});

interface Seen {
  /** Every request the page sent (address, body, headers) as text. */
  sent: string[];
  /** The requests whose answers held a key in clear. */
  answeredWithKey: string[];
}

async function open(setup: SignedInSetup = {}): Promise<{ page: Page; seen: Seen }> {
  const page = await openSignedIn(suite.browser, suite.server.url, "/external-agent", setup);
  const seen: Seen = { sent: [], answeredWithKey: [] };
  page.on("request", (request) => seen.sent.push([request.method(), request.url(), request.postData() ?? "", JSON.stringify(request.headers())].join(" ")));
  page.on("response", async (response) => {
    const text = await response.text().catch(() => "");
    if (/tvsk_(live|new|demo)/.test(text)) seen.answeredWithKey.push(response.request().method() + " " + new URL(response.url()).pathname);
  });
  await page.locator(".xa-columns:not(.skeleton), .xa-failed").first().waitFor();
  // the copy routine's clipboard, recorded
  await page.evaluate(() => {
    const copied: string[] = [];
    Object.assign(window, { copied });
    Object.defineProperty(navigator, "clipboard", { configurable: true, value: { writeText: async (text: string) => void copied.push(text) } });
  });
  return { page, seen };
}

const copied = (page: Page) => page.evaluate(() => (window as unknown as { copied: string[] }).copied);
const skField = (page: Page) => page.getByLabel("Agent SK", { exact: true });
/** What the page holds where a user or a script could find it: markup, field values, storage, address, history, cookies. */
const pageHoldings = (page: Page) =>
  page.evaluate(() =>
    [
      document.documentElement.outerHTML,
      [...document.querySelectorAll("input, textarea")].map((el) => (el as HTMLInputElement).value).join("\n"),
      JSON.stringify({ ...localStorage }),
      JSON.stringify({ ...sessionStorage }),
      location.href,
      JSON.stringify(history.state),
      document.cookie,
    ].join("\n"),
  );

describe("against a fixture server", () => {
  beforeEach(() => {
    store = freshKeys();
    serveKeys(tervala, store);
    tervala.requests.length = 0;
  });
  const server = (setup: SignedInSetup = {}) => ({ server: tervala, ...setup });

  test("the key in clear: shown when asked, copied unseen, kept nowhere, gone after hiding and after leaving", async () => {
    const { page, seen } = await open(server());
    const rail = page.getByRole("navigation", { name: "Agent 密钥" });
    expect(await rail.locator(".xa-key").allInnerTexts()).toEqual(["Claude · 面板\n面板编辑 · 30 天后到期", "Codex · 日常运维\n服务器运维 · 2 天后到期"]);
    expect(await page.locator(".xa-detail h2").innerText()).toBe("Claude · 面板");
    expect(await skField(page).inputValue()).toBe(MASKED);

    await page.getByRole("button", { name: "查看密钥" }).click();
    await expect.poll(() => skField(page).inputValue()).toBe(SECRET);
    expect(await page.getByRole("region", { name: "Agent 提示词" }).innerText()).toContain("Authorization: Bearer " + SECRET);
    await page.getByRole("button", { name: "隐藏密钥" }).click();
    await expect.poll(() => skField(page).inputValue()).toBe(MASKED);
    expect(await pageHoldings(page)).not.toContain(SECRET);

    await page.getByRole("button", { name: "复制 SK" }).click();
    await expect.poll(() => copied(page)).toEqual([SECRET]);
    await page.getByRole("button", { name: "复制提示词" }).click();
    await expect.poll(() => copied(page).then((c) => c.length)).toBe(2);
    const prompt = (await copied(page))[1];
    expect(prompt).toContain("请求头：Authorization: Bearer " + SECRET);
    expect(prompt).toMatch(/\n凭证到期：\d{4}\/\d{2}\/\d{2} \d{2}:\d{2}\n/);
    expect(prompt).toContain("?scope=panel");
    expect(prompt).toContain("### 权限边界");
    expect(await skField(page).inputValue()).toBe(MASKED);
    expect(await pageHoldings(page)).not.toContain(SECRET);

    // shown once more, then the page is left and visited again
    await page.getByRole("button", { name: "查看密钥" }).click();
    await expect.poll(() => skField(page).inputValue()).toBe(SECRET);
    await page.getByRole("link", { name: "总控台" }).first().click();
    await page.waitForURL((url) => url.pathname === "/");
    await page.locator(".xa-page").waitFor({ state: "detached" });
    expect(await pageHoldings(page)).not.toContain(SECRET);
    await page.getByRole("link", { name: "外置 Agent" }).first().click();
    await expect.poll(() => skField(page).inputValue()).toBe(MASKED);
    expect(await pageHoldings(page)).not.toContain(SECRET);

    expect(store.reveals).toEqual({ "k/2": 4 });
    expect(seen.answeredWithKey).toEqual(Array(4).fill("POST /api/external-agent/keys/k%2F2/reveal"));
    expect(seen.sent.filter((r) => r.includes(SECRET) || r.includes(OLD_SECRET))).toEqual([]);
    expect(tervala.requests.filter((r) => (r.path + r.body + JSON.stringify(r.headers)).includes(SECRET))).toEqual([]);
    await page.close();
  });

  test("a copy that fails both ways leaves no hidden text area holding the key", async () => {
    const { page } = await open(server());
    await page.evaluate(() => {
      Object.defineProperty(navigator, "clipboard", {
        configurable: true,
        value: { writeText: () => Promise.reject(new DOMException("denied", "NotAllowedError")) },
      });
      const seen: string[] = [];
      Object.assign(window, { seen });
      document.execCommand = () => {
        seen.push((document.querySelector("textarea") as HTMLTextAreaElement | null)?.value ?? "");
        return false;
      };
    });
    await page.getByRole("button", { name: "复制 SK" }).click();
    await page.getByText("当前浏览器无法复制，请长按文字选择").waitFor();
    // the fall-back did hold the key for its copy command, and let go of it
    expect(await page.evaluate(() => (window as unknown as { seen: string[] }).seen)).toEqual([SECRET]);
    expect(await page.locator("textarea").count()).toBe(0);
    expect(await pageHoldings(page)).not.toContain(SECRET);
    await page.close();
  });

  test("choosing, creating and revoking; the documents for a panel key with the schema preview", async () => {
    const { page } = await open(server());
    const rail = page.getByRole("navigation", { name: "Agent 密钥" });
    await rail.getByRole("button", { name: /Codex/ }).click();
    expect(await page.locator(".xa-detail").innerText()).toMatch(/尚未使用|最近使用 2 小时前/);
    expect(await page.locator(".xa-detail").innerText()).toContain("已授权读取 · 商城 · 项目上报");
    expect(await page.evaluate(() => localStorage.getItem("tv.external-choice.srv00001"))).toBe("k-old");

    await page.getByRole("button", { name: "新建密钥" }).click();
    const dialog = page.getByRole("dialog", { name: "新建外置 Agent 密钥" });
    await dialog.getByLabel("Agent 名称").fill("Gemini · 巡检");
    await dialog.getByRole("button", { name: /服务器运维/ }).click();
    await dialog.getByText("授权读取已保存的密钥 · 已选 0").click();
    await dialog.getByLabel("商城 · 项目上报").check();
    await page.screenshot({ path: `${SHOTS}new-key-light-1360.png` });
    expect(await seriousViolations(page)).toEqual([]);
    await dialog.getByRole("button", { name: "生成密钥" }).click();
    await expect.poll(() => page.locator(".xa-detail h2").innerText()).toBe("Gemini · 巡检");
    expect(await page.evaluate(() => localStorage.getItem("tv.external-choice.srv00001"))).toBe("new/1");
    expect(store.keys.at(-1)).toMatchObject({ name: "Gemini · 巡检", scope: "ops", credentials: ["cred-1"] });

    await rail.getByRole("button", { name: /Claude/ }).click();
    await page.getByRole("button", { name: "接入文档" }).click();
    const docs = page.getByRole("dialog", { name: "外置 Agent 接入文档" });
    const root = tervala.url + "/api/v1/external-agent";
    expect(await docs.getByRole("link", { name: "SKILL.md" }).getAttribute("href")).toBe(root + "/SKILL.md?scope=panel");
    expect(await docs.getByRole("link", { name: "接口文档" }).getAttribute("href")).toBe(root + "/docs.md?scope=panel");
    expect(await docs.getByRole("link", { name: "运维协议" }).getAttribute("target")).toBe("_blank");
    await docs.getByRole("button", { name: /^复制\s*接口规范\s*地址$/ }).click();
    await expect.poll(() => copied(page)).toEqual([root + "/schema"]);
    await docs.getByRole("button", { name: "接口规范 · 预览 JSON" }).click();
    await expect.poll(() => docs.locator(".xa-schema").innerText()).toContain('"scope": "panel"');
    expect(tervala.requests.some((r) => r.path === "/api/external-agent/schema?scope=panel")).toBe(true);
    await page.screenshot({ path: `${SHOTS}documents-light-1360.png` });
    expect(await seriousViolations(page)).toEqual([]);
    await docs.getByRole("button", { name: "关闭" }).click();

    await page.getByRole("button", { name: "撤销", exact: true }).click();
    const confirm = page.getByRole("dialog", { name: "撤销 Agent SK" });
    expect(await confirm.innerText()).toContain("「Claude · 面板」的 SK 将立即失效。");
    await confirm.getByRole("button", { name: "确认撤销" }).click();
    await page.getByText("已撤销当前 Agent SK").waitFor();
    await expect.poll(() => rail.locator(".xa-key").count()).toBe(2);
    expect(store.keys.map((k) => k.id)).toEqual(["k-old", "new/1"]);
    await page.close();
  });

  test.each(SHOT_SIZES)("%s at %i px: axe and a screenshot", async (theme, width) => {
    const { page } = await open(server({ theme, width }));
    await page.getByRole("button", { name: "添加任务" }).click();
    await page.getByLabel("任务说明").fill("为主容器添加最近 24 小时的内存曲线。");
    expect(await page.getByRole("button", { name: "收起任务" }).count()).toBe(1);
    expect(await seriousViolations(page)).toEqual([]);
    await page.screenshot({ path: `${SHOTS}fixture-${theme}-${width}.png`, fullPage: true });
    expect(await page.locator("body").innerText()).not.toMatch(/undefined|NaN/);
    await page.close();
  });

  test("a server without the external API shows the update hint", async () => {
    tervala.route("GET /api/external-agent/keys", { status: 404, json: { error: "not found" } });
    const { page } = await open(server({ theme: "dark" }));
    await page.getByText("当前服务端还没有外置 Agent 接口。").waitFor();
    expect(await page.getByRole("link", { name: "前往设置更新服务端" }).getAttribute("href")).toBe("/settings");
    expect(await seriousViolations(page)).toEqual([]);
    await page.close();
  });
});

describe("on the demo", () => {
  test.each([
    ["light", 1360],
    ["dark", 700],
  ] as const)("%s at %i px: a key is made, revealed and copied; the documents are plain labels", async (theme, width) => {
    const { page, seen } = await open({ theme, width });
    await page.getByText("演示模式下的 SK 仅供预览，无法访问真实服务器。").waitFor();
    await page.getByText("创建第一把 Agent SK").waitFor();
    expect(await page.getByRole("button", { name: "复制提示词" }).isDisabled()).toBe(true);
    expect(await page.getByRole("region", { name: "Agent 提示词" }).innerText()).toContain("〈生成 Agent SK 后自动填入〉");
    await page.screenshot({ path: `${SHOTS}demo-empty-${theme}-${width}.png`, fullPage: true });

    await page.getByRole("button", { name: "新建密钥" }).click();
    const dialog = page.getByRole("dialog", { name: "新建外置 Agent 密钥" });
    await dialog.getByLabel("Agent 名称").fill("Codex · 演示");
    await dialog.getByRole("button", { name: "生成密钥" }).click();
    await expect.poll(() => page.locator(".xa-detail h2").innerText()).toBe("Codex · 演示");
    await page.getByRole("button", { name: "查看密钥" }).click();
    await expect.poll(() => skField(page).inputValue()).toMatch(/^tvsk_demo_/);
    const token = await skField(page).inputValue();
    expect(await page.getByRole("region", { name: "Agent 提示词" }).innerText()).toContain("https://tervala-demo.invalid/api/v1/external-agent");
    expect(await seriousViolations(page)).toEqual([]);
    await page.screenshot({ path: `${SHOTS}demo-${theme}-${width}.png`, fullPage: true });
    await page.getByRole("button", { name: "隐藏密钥" }).click();
    await expect.poll(() => skField(page).inputValue()).toBe(MASKED);
    expect(await pageHoldings(page)).not.toContain(token);

    await page.getByRole("button", { name: "复制提示词" }).click();
    await expect.poll(() => copied(page).then((c) => c[0] ?? "")).toContain("Authorization: Bearer " + token);

    await page.getByRole("button", { name: "接入文档" }).click();
    const docs = page.getByRole("dialog", { name: "外置 Agent 接入文档" });
    expect(await docs.getByRole("link").count()).toBe(0);
    expect(await docs.getByRole("button", { name: "接口规范 · 预览 JSON" }).isDisabled()).toBe(true);
    expect(seen.sent.filter((r) => r.includes(token))).toEqual([]);
    await page.close();
  });
});
