import { mkdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { beforeAll, describe, expect, test } from "vitest";
import { seriousViolations } from "./axe";
import { browserAndApp } from "./browser-and-app";
import { openSignedIn, type SignedInSetup } from "./open-signed-in";

// The demo's scripted Agent in the real page: the onboarding answered to its end (question,
// authorisation link and relay), the Docker scan, and a ticket opened in the delivery tab; and a
// demo board shared anew across a reload, opened at its /status# path.
const SHOTS = fileURLToPath(new URL("../test-results/demo-agent/", import.meta.url));

const suite = browserAndApp();

beforeAll(async () => {
  mkdirSync(SHOTS, { recursive: true });
});

async function open(path: string, setup: SignedInSetup = {}): Promise<Page> {
  const page = await openSignedIn(suite.browser, suite.server.url, path, setup);
  // the newest sample conversation is selected first; a new one shows the chips
  await page.locator(".transcript-row, .agent-chip").first().waitFor();
  await page
    .getByRole("button", { name: /^(新会话|新建会话)$/ })
    .first()
    .click();
  await page.locator(".agent-chip:not([disabled])").first().waitFor();
  return page;
}

const composer = (page: Page) => page.getByRole("textbox", { name: "发送给 Agent" });

async function send(page: Page, text: string): Promise<void> {
  await composer(page).fill(text);
  await page.getByRole("button", { name: "发送", exact: true }).click();
}

const stop = (page: Page) => page.getByRole("button", { name: "停止" });
const bodyText = (page: Page) => page.locator("body").innerText();

describe("the demo's Agent", () => {
  test("the onboarding: tool steps, the authorisation card with its relay, the question answered, the follow-up to its end", async () => {
    const page = await open("/agent");
    expect(await page.locator(".chat-title").textContent()).toBe("新会话");
    await send(page, "你好");
    // the demo titles the session from its first prompt; the head follows without a reload
    await expect.poll(() => page.locator(".chat-title").textContent()).toBe("你好");
    const question = page.locator(".question-card");
    await question.waitFor({ timeout: 20_000 });
    const auth = page.locator(".auth-card");
    expect(await auth.innerText()).toContain("登录 Cloudflare");
    expect(await auth.getByRole("link", { name: "打开授权页面" }).getAttribute("href")).toMatch(/^https:\/\/dash\.cloudflare\.com\//);
    // the task waits for the answer: still running, the question answerable
    expect(await stop(page).isVisible()).toBe(true);
    await auth.locator(".relay input").fill("http://localhost:8976/oauth/callback?code=demo");
    await auth.getByRole("button", { name: "转发" }).click();
    await expect.poll(() => auth.locator(".relay-result").innerText()).toBe("HTTP 200 Successfully logged in.");

    await question.getByRole("checkbox", { name: /docs\.example\.com/ }).click();
    await question.getByRole("checkbox", { name: /go\.example\.com/ }).click();
    await question.getByRole("button", { name: "确认" }).click();
    await expect.poll(() => question.locator(".card-done").innerText()).toContain("docs.example.com、go.example.com");
    await page.getByText("接入演示项目的监控").waitFor({ timeout: 20_000 });
    await stop(page).waitFor({ state: "detached" });
    const text = await bodyText(page);
    for (const tool of ["tv_upsert_resource", "tv_upsert_collector", "tv_upsert_widget"]) expect(text).toContain(tool);
    expect(text).not.toMatch(/undefined|NaN|已过期/);

    // a second greeting in the same session gets the demo-mode line
    await send(page, "你好");
    await page.getByText("这里是演示模式").waitFor({ timeout: 20_000 });
    await stop(page).waitFor({ state: "detached" });
    await page.close();
  });

  test("the Docker scan shows the seven containers, the unhealthy one first", async () => {
    const page = await open("/agent");
    await page.getByRole("button", { name: "扫描本机 Docker" }).click();
    const inventory = page.locator(".container-inventory");
    await inventory.waitFor({ timeout: 20_000 });
    expect(await inventory.locator(".container-total").innerText()).toBe("共 7 个");
    expect(await inventory.locator(".container-name").first().innerText()).toBe("skill-worker");
    await page.getByText("6 个运行中，1 个已退出").waitFor({ timeout: 20_000 });
    await stop(page).waitFor({ state: "detached" });
    await page.screenshot({ path: `${SHOTS}docker-scan-light-1360.png` });
    await page.close();
  });

  test("a ticket filed by the Agent opens in the project's delivery tab", async () => {
    const page = await open("/projects/prj_skills/agent");
    await send(page, "把构建失败的告警生成工单，交给 Codex");
    const link = page.locator(".ticket-card .ticket-link");
    await link.waitFor({ timeout: 20_000 });
    await link.click();
    await page.waitForURL((url) => url.pathname === "/projects/prj_skills/delivery" && url.searchParams.has("ticket"));
    const dialog = page.getByRole("dialog", { name: "工单详情" });
    await dialog.waitFor();
    const prompt = await dialog.locator("pre").innerText();
    // linked to the last successful release before the alert
    expect(prompt).toContain("e27d9c4b1a0f8e6d5c3b2a1f0e9d8c7b6a5f4e3d v1.8.2");
    await page.close();
  });

  test.each(["light", "dark"] as const)("the onboarding's cards pass axe in the %s theme; screenshots at 1360 and 700 px", async (theme) => {
    for (const width of [1360, 700]) {
      const page = await open("/agent", { theme, width });
      await send(page, "cloudflare");
      await page.locator(".question-card").waitFor({ timeout: 20_000 });
      expect(await seriousViolations(page)).toEqual([]);
      await page.screenshot({ path: `${SHOTS}onboarding-${theme}-${width}.png`, fullPage: true });
      await page.close();
    }
  });
});

describe("the demo's shared boards", () => {
  test("a new link after a reload is one never handed out before; the board opens at it and the old links are dead", async () => {
    const page = await openSignedIn(suite.browser, suite.server.url, "/boards");
    page.on("dialog", (d) => void d.accept());
    const view = page.getByRole("link", { name: "查看看板" });
    const rotate = async (previous: string) => {
      await page.getByRole("button", { name: "更换链接" }).click();
      await expect.poll(() => view.getAttribute("href")).not.toBe(previous);
      return (await view.getAttribute("href")) ?? "";
    };
    expect(await view.getAttribute("href")).toBe(suite.server.url + "/status#demo_sample");
    const links = [suite.server.url + "/status#demo_sample"];
    links.push(await rotate(links[0]));
    // a new load of the page starts its counter afresh
    await page.reload();
    await view.waitFor();
    expect(await view.getAttribute("href")).toBe(links[1]);
    links.push(await rotate(links[1]));
    expect(links[2]).toMatch(/\/status#demo_itm_demo_\d+$/);
    expect(new Set(links).size).toBe(3);

    await page.goto(links[2]);
    await page.getByRole("heading", { level: 1, name: /运行状态/ }).waitFor();
    expect(await page.locator(".sb-strip").first().locator(".sb-cell").count()).toBe(90);
    for (const old of links.slice(0, 2)) {
      await page.goto(old);
      await page.reload(); // only the fragment differs: load it afresh
      await page.getByRole("alert").filter({ hasText: "看板不存在或已停止分享" }).waitFor();
    }
    await page.close();
  });
});
