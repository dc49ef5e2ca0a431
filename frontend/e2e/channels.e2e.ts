import { mkdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { seriousViolations } from "./axe";
import { browserAndApp } from "./browser-and-app";
import { channelStore, type StoredChannel } from "./fixtures/channel-store";
import { startFixtureServer, type FixtureServer } from "./fixtures/tervala-server";
import { openSignedIn } from "./open-signed-in";
import { SHOT_SIZES } from "./shot-sizes";

// The notification channels of the settings page against a fixture server (every type added,
// a stored credential edited around, test and delete asking first) and on the demo connection.
const shots = fileURLToPath(new URL("../test-results/channels/", import.meta.url));

const suite = browserAndApp();
let tervala: FixtureServer;

const FEISHU_HOOK = "https://open.feishu.cn/open-apis/bot/v2/hook/real-token-4711";
const stored = (over: Partial<StoredChannel>): StoredChannel => ({
  id: "chn/feishu",
  name: "运维群",
  type: "feishu",
  enabled: true,
  minSeverity: "critical",
  projectId: "p1",
  config: { webhook: FEISHU_HOOK },
  secrets: {},
  lastSentAt: new Date(Date.now() - 3 * 3600_000).toISOString(),
  lastError: "",
  ...over,
});

beforeAll(async () => {
  mkdirSync(shots, { recursive: true });
  tervala = await startFixtureServer({ routes: { "GET /api/overview": { json: { projects: [{ project: { id: "p1", name: "官网" } }] } } } });
});
afterAll(async () => {
  await tervala?.close();
});

async function open(server: boolean, theme: "light" | "dark" = "light", width = 1360): Promise<Page> {
  const page = await openSignedIn(suite.browser, suite.server.url, "/settings", { server: server ? tervala : undefined, theme, width });
  await page.getByRole("heading", { name: "通知渠道" }).waitFor();
  return page;
}

/** Answers the next confirmation and records its question. */
function answerNext(page: Page, yes: boolean, questions: string[]) {
  page.once("dialog", (d) => {
    questions.push(d.message());
    void (yes ? d.accept() : d.dismiss());
  });
}

const channelRow = (page: Page, name: string) => page.locator(".channel-row", { has: page.getByText(name, { exact: true }) });

describe("against a server", () => {
  // Each type with what is typed into its fields; the name is left empty for some, so the label is sent.
  const TYPES: [string, string, Record<string, string>][] = [
    ["Bark（iOS 推送）", "", { "Device Key": "bark-key-1" }],
    ["飞书机器人", "飞书", { "Webhook 地址": "https://open.feishu.cn/open-apis/bot/v2/hook/f1" }],
    ["钉钉机器人", "", { "Webhook 地址": "https://oapi.dingtalk.com/robot/send?access_token=d1" }],
    ["企业微信机器人", "企微", { "Webhook 地址": "https://qyapi.weixin.qq.com/cgi-bin/webhook/send?key=w1" }],
    ["Server 酱（微信）", "", { SendKey: "SCT1" }],
    ["PushPlus（微信）", "", { Token: "pp-1" }],
    ["Telegram", "TG", { "Bot Token": "123:abc", "Chat ID": "42" }],
    ["ntfy", "", { Topic: "ops", "Token（可选）": "tk-1" }],
    ["通用 Webhook", "钩子", { URL: "https://hooks.example/in", "Authorization 头（可选）": "Bearer w1" }],
  ];

  test("adds a channel of every type with what was typed", async () => {
    const store = channelStore(tervala);
    const page = await open(true);
    await page.getByText("还没有通知渠道。", { exact: false }).waitFor();
    for (const [label, name, fields] of TYPES) {
      await page.getByRole("button", { name: "添加渠道" }).click();
      const dialog = page.getByRole("dialog", { name: "添加通知渠道" });
      await dialog.getByLabel("类型").selectOption({ label });
      if (name) await dialog.getByLabel("名称").fill(name);
      for (const [field, value] of Object.entries(fields)) await dialog.getByLabel(field, { exact: true }).fill(value);
      await dialog.getByRole("button", { name: "保存渠道" }).click();
      await dialog.waitFor({ state: "detached" });
      await channelRow(page, name || label).waitFor();
    }
    // the script channel: its secret row and the "not on yet" toast
    await page.getByRole("button", { name: "添加渠道" }).click();
    const dialog = page.getByRole("dialog", { name: "添加通知渠道" });
    await dialog.getByLabel("请求地址").fill("https://api.example.com/v1/messages");
    await dialog.getByRole("button", { name: "添加私密字段" }).click();
    await dialog.getByLabel("字段名").fill("token");
    await dialog.getByLabel("token的值").fill("st-1");
    await dialog.getByRole("button", { name: "保存渠道" }).click();
    await page.getByText("已保存，渠道暂未启用").waitFor();

    expect(store.channels.map((c) => [c.type, c.name, c.config])).toEqual([
      ["bark", "Bark（iOS 推送）", { key: "bark-key-1" }],
      ["feishu", "飞书", { webhook: "https://open.feishu.cn/open-apis/bot/v2/hook/f1" }],
      ["dingtalk", "钉钉机器人", { webhook: "https://oapi.dingtalk.com/robot/send?access_token=d1" }],
      ["wecom", "企微", { webhook: "https://qyapi.weixin.qq.com/cgi-bin/webhook/send?key=w1" }],
      ["serverchan", "Server 酱（微信）", { sendKey: "SCT1" }],
      ["pushplus", "PushPlus（微信）", { token: "pp-1" }],
      ["telegram", "TG", { botToken: "123:abc", chatId: "42" }],
      ["ntfy", "ntfy", { topic: "ops", token: "tk-1" }],
      ["webhook", "钩子", { url: "https://hooks.example/in", authorization: "Bearer w1" }],
      ["script", "自定义通知 · JavaScript", expect.objectContaining({ endpoint: "https://api.example.com/v1/messages", params: "{}" })],
    ]);
    expect(store.channels[9]).toMatchObject({ enabled: false, secrets: { token: "st-1" } });
    await channelRow(page, "自定义通知 · JavaScript").getByRole("button", { name: /^预演/ }).waitFor();
    await page.close();
  });

  test("an edit that leaves a stored webhook alone keeps it, and never sends its mask", async () => {
    const store = channelStore(tervala, [stored({})]);
    const page = await open(true);
    const row = channelRow(page, "运维群");
    expect(await row.locator(".channel-facts").textContent()).toBe("飞书机器人 · 仅严重 · 官网 · 上次推送 3 小时前");
    await row.getByRole("button", { name: /^编辑/ }).click();
    const dialog = page.getByRole("dialog", { name: "编辑通知渠道" });
    const hook = dialog.getByLabel("Webhook 地址");
    expect(await hook.inputValue()).toBe("");
    expect(await hook.getAttribute("placeholder")).toBe("已绑定，留空保留");
    expect(await dialog.getByLabel("类型").isDisabled()).toBe(true);
    expect(await dialog.getByLabel("关联项目").inputValue()).toBe("p1");
    await dialog.getByLabel("名称").fill("运维群 2");
    const from = tervala.requests.length;
    await dialog.getByRole("button", { name: "保存渠道" }).click();
    await page.getByText("已保存通知渠道").waitFor();
    const patch = tervala.requests.slice(from).find((r) => r.method === "PATCH")!;
    expect(patch.path).toBe("/api/channels/chn%2Ffeishu");
    expect(JSON.parse(patch.body)).toEqual({ type: "feishu", name: "运维群 2", projectId: "p1", minSeverity: "critical", config: {} });
    expect(store.channels[0]).toMatchObject({ name: "运维群 2", config: { webhook: FEISHU_HOOK } });
    // the real address never reached the page, and nothing of it is in the document
    expect(await page.content()).not.toContain("real-token-4711");
    await page.close();
  });

  test("a test and a delete ask first; the switch patches at once", async () => {
    const store = channelStore(tervala, [stored({})]);
    const page = await open(true);
    const row = channelRow(page, "运维群");
    const questions: string[] = [];
    const tests = () => tervala.requests.filter((r) => r.method === "POST" && r.path.endsWith("/test")).length;
    const before = tests();

    answerNext(page, false, questions);
    await row.getByRole("button", { name: /^测试/ }).click();
    await expect.poll(() => questions.length).toBe(1);
    answerNext(page, true, questions);
    await row.getByRole("button", { name: /^测试/ }).click();
    await page.getByText("服务商已受理测试请求").waitFor();
    expect(tests() - before).toBe(1);

    await row.getByRole("button", { name: "启用" }).click();
    await expect.poll(() => store.channels[0].enabled).toBe(false);

    answerNext(page, false, questions);
    await row.getByRole("button", { name: "删除" }).click();
    await expect.poll(() => questions.length).toBe(3);
    expect(store.channels).toHaveLength(1);
    answerNext(page, true, questions);
    await row.getByRole("button", { name: "删除" }).click();
    await page.getByText("还没有通知渠道。", { exact: false }).waitFor();
    expect(questions).toEqual([
      "向「运维群」发送一条真实测试通知？即使渠道关闭也会发送，可能产生费用。",
      "向「运维群」发送一条真实测试通知？即使渠道关闭也会发送，可能产生费用。",
      "删除渠道「运维群」？",
      "删除渠道「运维群」？",
    ]);
    await page.close();
  });

  test("a failed save keeps the dialog and what was typed; a bad secret name sends nothing", async () => {
    channelStore(tervala);
    tervala.route("POST /api/channels", { status: 500, json: { error: "渠道配置无效" } });
    const page = await open(true);
    await page.getByRole("button", { name: "添加渠道" }).click();
    const dialog = page.getByRole("dialog", { name: "添加通知渠道" });
    await dialog.getByRole("button", { name: "添加私密字段" }).click();
    await dialog.getByLabel("字段名").fill("9token");
    await dialog.getByLabel("9token的值").fill("v");
    const from = tervala.requests.length;
    await dialog.getByRole("button", { name: "保存渠道" }).click();
    await page.getByText("字段名须以字母开头，仅含字母、数字或下划线，且不能重复").waitFor();
    expect(tervala.requests.slice(from).filter((r) => r.method === "POST")).toHaveLength(0);
    await dialog.getByLabel("字段名").fill("token");
    await dialog.getByRole("button", { name: "保存渠道" }).click();
    await page.getByText("渠道配置无效").waitFor();
    expect(await dialog.getByLabel("字段名").inputValue()).toBe("token");
    await page.close();
  });
});

describe("on the demo connection", () => {
  test("the sample channels, a test that sends nothing, and a new script channel rehearsed", async () => {
    const page = await open(false);
    const row = channelRow(page, "运维群机器人");
    await row.waitFor();
    await row.getByRole("button", { name: /^编辑/ }).click();
    const edit = page.getByRole("dialog", { name: "编辑通知渠道" });
    expect(await edit.getByLabel("Webhook 地址").inputValue()).toBe("");
    await edit.getByRole("button", { name: "取消" }).click();
    const questions: string[] = [];
    answerNext(page, true, questions);
    await row.getByRole("button", { name: /^测试/ }).click();
    await page.getByText("演示模式不执行脚本，也不会发出通知").waitFor();

    await page.getByRole("button", { name: "添加渠道" }).click();
    const add = page.getByRole("dialog", { name: "添加通知渠道" });
    await add.getByLabel("名称").fill("演示脚本");
    await add.getByRole("button", { name: "保存渠道" }).click();
    await page.getByText("已保存，渠道暂未启用").waitFor();
    await channelRow(page, "演示脚本").getByRole("button", { name: /^预演/ }).click();
    await expect.poll(() => page.getByText("演示模式不执行脚本，也不会发出通知").count()).toBeGreaterThan(0);
    await page.close();
  });

  test.each(SHOT_SIZES)("no serious violation and screenshots in the %s theme at %d px", async (theme, width) => {
    const page = await open(false, theme, width);
    await channelRow(page, "值班手机").waitFor();
    expect(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth)).toBe(true);
    expect(await seriousViolations(page)).toEqual([]);
    await page.screenshot({ path: `${shots}channels-${theme}-${width}.png`, fullPage: true });
    await page.getByRole("button", { name: "添加渠道" }).click();
    await page.getByRole("dialog", { name: "添加通知渠道" }).getByLabel("请求地址").waitFor();
    expect(await seriousViolations(page)).toEqual([]);
    await page.screenshot({ path: `${shots}channel-dialog-${theme}-${width}.png` });
    await page.getByRole("dialog", { name: "添加通知渠道" }).getByRole("button", { name: "取消" }).click();
    await channelRow(page, "运维群机器人").getByRole("button", { name: /^编辑/ }).click();
    await page.getByRole("dialog", { name: "编辑通知渠道" }).getByLabel("Webhook 地址").waitFor();
    expect(await seriousViolations(page)).toEqual([]);
    await page.screenshot({ path: `${shots}channel-edit-${theme}-${width}.png` });
    await page.close();
  });
});
