import { mkdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, beforeEach, describe, expect, test } from "vitest";
import { seriousViolations } from "./axe";
import { browserAndApp } from "./browser-and-app";
import { startFixtureServer, type Answer, type FixtureServer } from "./fixtures/tervala-server";
import { openSignedIn } from "./open-signed-in";
import { SHOT_SIZES } from "./shot-sizes";

// The settings page against a fixture server (the model save, a key rotation with a bad and a good
// answer, an upgrade followed to done through a reload and a restart, the approval question),
// inside a desktop client (zoom, client update), and on the demo connection with screenshots.
const shots = fileURLToPath(new URL("../test-results/settings/", import.meta.url));

const suite = browserAndApp();
let tervala: FixtureServer;
let settings: Record<string, unknown>;
/** The upgrade status the fixture answers; a function of nothing so tests can move it along. */
let upgrade: () => Answer;

const SETTINGS = {
  version: "1.0",
  updateAPI: true,
  modelProtocol: "openai",
  modelBaseUrl: "https://llm.example/v1",
  model: "gpt-a",
  models: ["gpt-a", "gpt-b"],
  thinkingLevel: "medium",
  hasApiKey: true,
  engine: "auto",
  approvalMode: "always-ask",
  instanceName: "生产",
  publicUrl: "",
  detectedUrl: "http://203.0.113.7:7241",
  defaultInterval: 300,
  usageCurve: "cumulative",
  usageBucketMinutes: 5,
};
const idle: Answer = { json: { phase: "idle", current: "1.0", latest: "1.0", available: false } };

beforeAll(async () => {
  mkdirSync(shots, { recursive: true });
  tervala = await startFixtureServer();
  tervala.route("GET /api/settings", () => ({ json: settings }));
  tervala.route("PATCH /api/settings", (req) => {
    Object.assign(settings, JSON.parse(req.body));
    return { json: settings };
  });
  tervala.route("GET /api/update", () => upgrade());
  tervala.route("GET /api/update?check=1", () => upgrade());
  tervala.route("GET /api/channels", { json: [] });
  tervala.route("GET /api/overview", { json: { projects: [] } });
  tervala.route("GET /api/agent/status", { json: { engine: "", installing: false, ompPath: "", ompVersion: "", probeError: "", exitErr: "", log: "" } });
});
beforeEach(() => {
  settings = { ...SETTINGS };
  upgrade = () => idle;
});
afterAll(async () => {
  await tervala?.close();
});

async function open(server: boolean, theme: "light" | "dark" = "light", width = 1360): Promise<Page> {
  const page = await openSignedIn(suite.browser, suite.server.url, "/settings", { server: server ? tervala : undefined, theme, width });
  await page.getByRole("heading", { name: "模型" }).waitFor();
  return page;
}

const section = (page: Page, title: string) => page.locator("section", { has: page.getByRole("heading", { name: title, exact: true }) });
const since = (from: number, method: string, path: string) => tervala.requests.slice(from).filter((r) => r.method === method && r.path === path);

describe("against a server", () => {
  test("saves the model settings with the Gemini ID stripped, the key trimmed and the saved list kept", async () => {
    const page = await open(true);
    const model = section(page, "模型");
    const key = model.getByLabel("API Key");
    await key.waitFor();
    expect(await key.getAttribute("placeholder")).toBe("••••••••");
    // a new key for the same provider keeps the saved list
    await key.fill("sk-new");
    await model.getByRole("button", { name: "选择模型" }).waitFor();
    // the same address, normalised: an empty key would still keep the stored one
    await model.getByLabel("接口地址 · Base URL").fill("https://llm.example/");
    await model.getByText("留空沿用已保存的密钥").waitFor();
    expect(await model.getByRole("button", { name: "选择模型" }).count()).toBe(0);
    await model.getByRole("button", { name: "Gemini" }).click();
    expect(await model.getByRole("button", { name: "Gemini" }).getAttribute("aria-pressed")).toBe("true");
    expect(await model.getByLabel("模型 ID").inputValue()).toBe("");
    await model.getByLabel("接口地址 · Base URL").fill(" https://gen.example/v1beta ");
    await model.getByLabel("API Key").fill(" sk-gem ");
    await model.getByLabel("模型 ID").fill("models/gemini-pro");
    await model.getByText("密钥仅保存在你的服务端").waitFor();
    // back and forth: what was typed for each protocol comes back
    await model.getByRole("button", { name: "OpenAI 兼容" }).click();
    expect([await model.getByLabel("模型 ID").inputValue(), await model.getByLabel("API Key").inputValue()]).toEqual(["gpt-a", "sk-new"]);
    await model.getByRole("button", { name: "Gemini" }).click();
    expect(await model.getByLabel("模型 ID").inputValue()).toBe("models/gemini-pro");
    const from = tervala.requests.length;
    await model.getByRole("button", { name: "保存模型配置" }).click();
    await page.getByText("模型配置已保存，下一条消息起生效").waitFor();
    const [patch] = since(from, "PATCH", "/api/settings");
    expect(JSON.parse(patch.body)).toEqual({
      modelProtocol: "gemini",
      modelBaseUrl: "https://gen.example/v1beta",
      modelApiKey: "sk-gem",
      model: "gemini-pro",
      models: [],
      thinkingLevel: "medium",
    });
    await expect.poll(() => since(from, "GET", "/api/settings").length).toBeGreaterThan(0);
    await page.close();
  });

  test("discovers models, with a search above eight, and shows a failure inside the form", async () => {
    const many = Array.from({ length: 10 }, (_, i) => `model-${i}`);
    tervala.route("POST /api/settings/models/discover", { json: { models: [...many, "Special-X"], baseUrl: "https://llm.example/v1" } });
    const page = await open(true);
    const model = section(page, "模型");
    await model.getByRole("button", { name: "获取可用模型" }).click();
    await model.getByText("可用模型 · 11").waitFor();
    await model.getByLabel("搜索模型").fill("special");
    await model.getByRole("button", { name: "Special-X" }).click();
    expect(await model.getByLabel("模型 ID").inputValue()).toBe("Special-X");
    tervala.route("POST /api/settings/models/discover", { status: 502, json: { error: "上游拒绝：密钥无效" } });
    await model.getByRole("button", { name: "获取可用模型" }).click();
    expect(await model.getByRole("alert").textContent()).toBe("上游拒绝：密钥无效");
    await page.close();
  });

  test("a rotation answered without a token keeps the old key; a good one switches, and the stream reconnects with it", async () => {
    const page = await open(true);
    await tervala.waitForStreams(1);
    const questions: string[] = [];
    page.on("dialog", (d) => {
      questions.push(d.message());
      void d.accept();
    });
    const stored = () => page.evaluate(() => JSON.parse(localStorage.getItem("tv.connections") ?? "[]")[0]?.token);
    tervala.route("POST /api/settings/rotate-token", { json: { ok: true } });
    await page.getByRole("button", { name: "重新生成连接密钥" }).click();
    await page.getByText("服务端没有返回新密钥，本设备仍使用原密钥").waitFor();
    expect(await stored()).toBe(tervala.token);

    const streamsBefore = tervala.requests.filter((r) => r.path === "/api/stream").length;
    tervala.route("POST /api/settings/rotate-token", { json: { token: "tvk_rotated" } });
    await page.getByRole("button", { name: "重新生成连接密钥" }).click();
    await page.getByText("密钥已更新，本设备已自动切换").waitFor();
    expect(await stored()).toBe("tvk_rotated");
    // the open stream is dropped and opened again at once with the new key
    await expect
      .poll(() =>
        tervala.requests
          .filter((r) => r.path === "/api/stream")
          .slice(streamsBefore)
          .map((r) => r.headers.authorization),
      )
      .toContain("Bearer tvk_rotated");
    expect(questions[0]).toBe("生成新连接密钥后，其他设备需要重新连接，所有外置 Agent 密钥将同时撤销。继续？");
    await page.close();
  });

  test("follows an upgrade through a reload and the restart to done", async () => {
    upgrade = () => ({ json: { phase: "idle", current: "1.0", latest: "1.1", available: true, target: "" } });
    let started = false;
    tervala.route("POST /api/update", (req) => {
      started = JSON.parse(req.body).version === "1.1";
      return { json: { phase: "starting", current: "1.0", target: "1.1", latest: "1.1", message: "准备升级…" } };
    });
    const page = await open(true);
    const box = section(page, "服务端升级");
    await box.getByText("新版本\u30001.1").waitFor();
    expect(await box.getByText("当前版本\u30001.0").count()).toBe(1);
    upgrade = () => ({ json: { phase: "downloading", current: "1.0", target: "1.1", latest: "1.1", message: "正在下载 1.1…" } });
    await box.getByRole("button", { name: "一键升级" }).click();
    await box.getByText("正在下载 1.1…").waitFor();
    expect(started).toBe(true);
    expect(await page.evaluate(() => sessionStorage.getItem("tv.upgrade.srv00001"))).toBe("1.1");

    // a reload resumes following, and asks without ?check=1
    const from = tervala.requests.length;
    await page.reload();
    await box.getByText("正在下载 1.1…").waitFor();
    expect(since(from, "GET", "/api/update?check=1")).toHaveLength(0);
    expect(since(from, "GET", "/api/update").length).toBeGreaterThan(0);

    upgrade = () => ({ status: 502, json: { error: "bad gateway" } });
    await box.getByText("等待服务重新连接…").waitFor();
    upgrade = () => ({ json: { phase: "done", current: "1.1", target: "1.1", latest: "1.1", available: false, message: "已升级到 1.1" } });
    settings.version = "1.1";
    await box.getByRole("button", { name: "刷新客户端" }).waitFor();
    await box.getByText("已升级到 1.1").waitFor();
    await expect.poll(() => page.evaluate(() => sessionStorage.getItem("tv.upgrade.srv00001"))).toBe(null);
    await page.close();
  });

  test("without an upgrade interface: the one-time command; choosing yolo asks, and a no sends nothing", async () => {
    settings.updateAPI = false;
    const page = await open(true);
    await section(page, "服务端升级").getByText("curl -fsSL https://download.tervala.dev/upgrade.sh | sudo bash").waitFor();
    const approval = section(page, "Agent 引擎").getByLabel("命令审批");
    const questions: string[] = [];
    page.once("dialog", (d) => {
      questions.push(d.message());
      void d.dismiss();
    });
    const from = tervala.requests.length;
    await approval.selectOption("yolo");
    await expect.poll(() => questions).toEqual(["允许 Agent 在本机和已连接的服务器上自动执行命令及修改配置？"]);
    expect(await approval.inputValue()).toBe("always-ask");
    await approval.selectOption("write");
    await expect.poll(() => since(from, "PATCH", "/api/settings").map((r) => r.body)).toEqual([JSON.stringify({ approvalMode: "write" })]);
    await page.close();
  });
});

describe("inside the desktop client", () => {
  test("zoom follows the buttons and the keyboard; the update check goes to the client", async () => {
    const page = await suite.browser.newPage({ viewport: { width: 1360, height: 900 }, reducedMotion: "reduce" });
    await page.addInitScript(() => {
      const calls: unknown[][] = [];
      Object.assign(window, { __calls: calls, __tervala: { call: (...args: unknown[]) => (calls.push(args), Promise.resolve(null)) } });
      localStorage.setItem("tv.active", "demo");
    });
    await page.goto(suite.server.url + "/settings");
    const zoom = section(page, "界面缩放");
    const value = zoom.locator("output");
    await expect.poll(() => value.textContent()).toBe("100%");
    expect(await zoom.getByRole("button", { name: "恢复 100%" }).isDisabled()).toBe(true);
    await zoom.getByRole("button", { name: "放大" }).click();
    await expect.poll(() => value.textContent()).toBe("110%");
    await page.keyboard.press("Control+Equal");
    await expect.poll(() => value.textContent()).toBe("120%");
    await zoom.getByRole("button", { name: "恢复 100%" }).click();
    await expect.poll(() => value.textContent()).toBe("100%");
    const update = section(page, "客户端更新");
    await update.getByText("Tervala 0.1.19 · 启动后自动检查新版本").waitFor();
    await update.getByRole("button", { name: "检查更新" }).click();
    await expect
      .poll(() => page.evaluate(() => (window as unknown as { __calls: unknown[][] }).__calls.filter((c) => c[0] === "Client.Update").map((c) => c[1])))
      .toContain("check");
    await page.close();
  });
});

describe("on the demo connection", () => {
  test("an upgrade runs to done; the connection reads as the demo and offers no key rotation", async () => {
    const page = await open(false);
    const box = section(page, "服务端升级");
    await box.getByText("演示，不更新真实服务器").waitFor();
    await box.getByRole("button", { name: "一键升级" }).click();
    await box.getByText("演示升级已完成").waitFor({ timeout: 15_000 });
    await box.getByRole("button", { name: "刷新客户端" }).waitFor();
    const connection = section(page, "连接");
    await connection.getByText("演示数据（浏览器内）").waitFor();
    expect(await connection.getByRole("button", { name: "重新生成连接密钥" }).count()).toBe(0);
    await section(page, "Agent 引擎").getByText("oh-my-pi 已安装").waitFor();
    await page.close();
  });

  test.each(SHOT_SIZES)("no serious violation and screenshots in the %s theme at %d px", async (theme, width) => {
    const page = await open(false, theme, width);
    await section(page, "服务端升级").getByRole("button", { name: "一键升级" }).waitFor();
    await section(page, "通知渠道").getByText("值班手机").waitFor();
    await page.waitForFunction(() => document.querySelectorAll(".sk-bar").length === 0);
    expect(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth)).toBe(true);
    expect(await seriousViolations(page)).toEqual([]);
    await page.screenshot({ path: `${shots}settings-${theme}-${width}.png`, fullPage: true });
    await page.close();
  });
});
