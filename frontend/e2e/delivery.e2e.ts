import { mkdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, beforeEach, describe, expect, test } from "vitest";
import { seriousViolations } from "./axe";
import { browserAndApp } from "./browser-and-app";
import { deliveryRoutes, type FixtureDesk } from "./fixtures/delivery-desk";
import { startFixtureServer, type FixtureServer } from "./fixtures/tervala-server";
import { openSignedIn, type SignedInSetup } from "./open-signed-in";

// The project's delivery tab against a fixture server (its desk kept in memory with the server's
// refusals) and on the demo: linking, unlinking after asking, the ticket named by the address,
// saving progress and copying the prompt; axe and screenshots in both themes.
const SHOTS = fileURLToPath(new URL("../test-results/delivery/", import.meta.url));
const DEMO = "prj_skills";
const PROMPT = "请修复 shop-api 的 /healthz。\n仓库：https://deploy:tok3n@git.example.com/shop/api.git\n不要提交或推送。";

const fixtureProject = {
  summary: {
    project: { id: "fx/1", name: "夹具项目" },
    status: "warn",
    resources: [{ id: "res-api", kind: "backend", name: "shop-api 服务", projectIds: ["fx/1"] }],
    collectors: [],
  },
  servers: [{ id: "srv/1", name: "hk-1" }],
  alerts: [{ id: "alt-1", status: "acked" }],
};

const freshDesk = (): FixtureDesk => ({
  repos: [
    {
      id: "repo/api",
      name: "shop-api",
      url: "https://deploy:tok3n@git.example.com/shop/api.git",
      resourceId: "res-api",
      headBranch: "",
      branch: "",
      head: "0f1e2d3c4b5a69788796a5b4c3d2e1f0a9b8c7d6",
      watch: true,
      serverId: "srv/1",
      directory: "/srv/shop-api",
      error: "",
    },
    { id: "repo/web", name: "shop-web", url: "git@git.example.com:shop/web.git", branch: "main", error: "git fetch 失败：连接超时" },
    { id: "repo/docs", name: "shop-docs", url: "https://git.example.com/shop/docs.git?ref=x", headBranch: "release" },
  ],
  releases: [
    { id: "rel-2", repoId: "repo/api", name: "shop-api", sha: "aa11bb22cc33dd44", status: "success", version: "", at: "2027-01-02T12:00:00Z" },
    { id: "rel-1", repoId: "repo/api", name: "shop-api", sha: "9988776655443322", status: "success", version: "v3.1.0", at: "2027-01-01T08:00:00Z" },
  ],
  tickets: Array.from({ length: 8 }, (_, i) => ({
    id: i === 0 ? "T/1" : `T${i + 1}`,
    at: `2027-01-0${(i % 3) + 1}T0${i}:30:00Z`,
    title: i === 0 ? "shop-api 健康检查失败" : `历史工单 ${i + 1}`,
    evidence: "GET /healthz → 503\n连接池耗尽（50/50）\n第三行不显示",
    severity: ["critical", "warning", "info"][i % 3],
    status: ["open", "working", "verifying", "resolved"][i % 4],
    prompt: PROMPT,
    resolution: "",
    repoId: i === 0 ? "repo/api" : "",
    alertId: i === 0 ? "alt-1" : "",
    deploymentId: i === 0 ? "rel-1" : "",
  })),
});

const suite = browserAndApp();
let tervala: FixtureServer;
let desk: FixtureDesk = freshDesk();

beforeAll(async () => {
  mkdirSync(SHOTS, { recursive: true });
  tervala = await startFixtureServer({ routes: { "GET /api/projects/fx%2F1": { json: fixtureProject }, "GET /api/overview": { json: { projects: [] } } } });
});
afterAll(async () => {
  await tervala?.close();
});

async function open(path: string, setup: SignedInSetup = {}): Promise<Page> {
  const page = await openSignedIn(suite.browser, suite.server.url, path, setup);
  await page.locator(".delivery-columns, .delivery .notice.error").first().waitFor();
  // the copy routine's clipboard, recorded
  await page.evaluate(() => {
    const copied: string[] = [];
    Object.assign(window, { copied });
    Object.defineProperty(navigator, "clipboard", { configurable: true, value: { writeText: async (text: string) => void copied.push(text) } });
  });
  return page;
}

const toasts = (page: Page) => page.locator(".toast").allInnerTexts();
const copied = (page: Page) => page.evaluate(() => (window as unknown as { copied: string[] }).copied);
const deliveryPosts = () => tervala.requests.filter((r) => r.method === "POST" && r.path.endsWith("/delivery")).map((r) => JSON.parse(r.body));

describe("against a fixture server", () => {
  beforeEach(() => {
    desk = freshDesk();
    for (const [key, route] of Object.entries(deliveryRoutes("fx%2F1", desk))) tervala.route(key, route);
    tervala.requests.length = 0;
  });
  const server = (setup: SignedInSetup = {}) => ({ server: tervala, ...setup });

  test("repositories: address without credentials, branch and release texts, the source link only for a clean address", async () => {
    const page = await open("/projects/fx%2F1/delivery", server());
    const repo = (name: string) => page.locator(".delivery-repo").filter({ hasText: name });
    const sourceLinks = (name: string) => repo(name).getByRole("link", { name: "查看源码 ↗" });
    expect(await repo("shop-api").locator(".delivery-address").innerText()).toBe("https://git.example.com/shop/api.git");
    expect(await repo("shop-api").locator(".delivery-branch").innerText()).toMatch(/分离 HEAD · 0f1e2d3c\s*最近确认上线 aa11bb22/);
    expect(await sourceLinks("shop-api").count()).toBe(0);
    expect(await repo("shop-web").getByText("git fetch 失败：连接超时").count()).toBe(1);
    expect(await sourceLinks("shop-web").getAttribute("href")).toBe("https://git.example.com/shop/web");
    expect(await sourceLinks("shop-web").getAttribute("target")).toBe("_blank");
    expect(await repo("shop-docs").locator(".delivery-branch").innerText()).toBe("release");
    expect(await sourceLinks("shop-docs").count()).toBe(0);
    expect(await page.locator("body").innerText()).not.toMatch(/tok3n|undefined|NaN/);
    await page.getByRole("button", { name: "显示更多工单" }).click();
    await page.screenshot({ path: `${SHOTS}delivery-fixture-light-1360.png`, fullPage: true });
    await page.close();
  });

  test("bind: the server's refusals keep the dialog and the input, then the link is saved with watch as a boolean", async () => {
    const page = await open("/projects/fx%2F1/delivery", server());
    await page.getByRole("button", { name: "关联仓库", exact: true }).click();
    const dialog = page.getByRole("dialog", { name: "关联 Git 仓库" });
    await dialog.getByLabel("服务名称").fill("支付回调");
    await dialog.getByRole("button", { name: "保存关联" }).click();
    await expect.poll(() => toasts(page)).toContain("请填写仓库地址或目录");
    await dialog.getByLabel("已有 Git 仓库根目录").fill("/srv/pay");
    await dialog.getByRole("button", { name: "保存关联" }).click();
    await expect.poll(() => toasts(page)).toContain("请选择服务器");
    expect(await dialog.getByLabel("服务名称").inputValue()).toBe("支付回调");
    await dialog.getByLabel("源码所在服务器").selectOption({ label: "hk-1" });
    await dialog.getByLabel("Git 仓库地址").fill("https://ci-bot:ghp_x@git.example.com/shop/pay.git");
    await dialog.getByRole("button", { name: "保存关联" }).click();
    await expect.poll(() => toasts(page)).toContain("已保存");
    await dialog.waitFor({ state: "detached" });
    await page.locator(".delivery-repo").filter({ hasText: "支付回调" }).waitFor();
    expect(deliveryPosts().at(-1)).toEqual({
      op: "bind",
      repo: {
        name: "支付回调",
        resourceId: "",
        url: "https://git.example.com/shop/pay.git",
        branch: "",
        serverId: "srv/1",
        directory: "/srv/pay",
        watch: false,
      },
    });
    expect(deliveryPosts().every((body) => typeof body.repo.watch === "boolean")).toBe(true);
    await page.close();
  });

  test("unbind asks first, naming the repository; its tickets stay as project tickets", async () => {
    const page = await open("/projects/fx%2F1/delivery", server());
    await page.getByRole("button", { name: "编辑 shop-api" }).click();
    const dialog = page.getByRole("dialog");
    await dialog.getByRole("button", { name: "解除关联" }).click();
    await dialog.getByRole("heading", { name: "解除仓库关联" }).waitFor();
    expect(await dialog.locator(".modal-body").innerText()).toBe("解除「shop-api」的关联并停止检查。保留历史和工单，服务器文件不受影响。");
    expect(deliveryPosts()).toEqual([]);
    await dialog.getByRole("button", { name: "确认解除" }).click();
    await expect.poll(() => page.locator(".delivery-repo").count()).toBe(2);
    expect(deliveryPosts()).toEqual([{ op: "unbind", id: "repo/api" }]);
    const first = page.locator(".delivery-ticket").first();
    expect(await first.locator(".delivery-small").innerText()).toMatch(/ · 项目工单 · 严重$/);
    await page.close();
  });

  test("?ticket= opens the ticket; closing it unresolved is refused, a save closes and drops the parameter", async () => {
    const page = await open("/projects/fx%2F1/delivery?ticket=T%2F1", server());
    const dialog = page.getByRole("dialog", { name: "工单详情" });
    await dialog.getByRole("heading", { name: "shop-api 健康检查失败" }).waitFor();
    expect(await dialog.locator("pre").innerText()).toBe(PROMPT.replace("deploy:tok3n@", ""));
    expect(await dialog.locator(".delivery-small").first().innerText()).toMatch(/^T\/1 · \d\d\/\d\d \d\d:\d\d · v3\.1\.0 · 99887766$/);
    expect(await dialog.locator(".delivery-links").innerText()).toMatch(/关联告警 · 已确认\s*故障后发布 · aa11bb22/);
    expect(await seriousViolations(page)).toEqual([]);
    await dialog.getByLabel("处理状态").selectOption({ label: "已解决" });
    await dialog.getByRole("button", { name: "保存进度" }).click();
    await expect.poll(() => toasts(page)).toContain("请填写验证结果");
    await dialog.getByLabel("进度与验证结果").fill("v3.1.1 已上线，回归测试通过");
    await dialog.getByRole("button", { name: "保存进度" }).click();
    await dialog.waitFor({ state: "detached" });
    await page.waitForURL((url) => url.search === "");
    expect(deliveryPosts().at(-1)).toEqual({ op: "update", id: "T/1", ticket: { status: "resolved", resolution: "v3.1.1 已上线，回归测试通过" } });
    await expect.poll(() => page.locator(".delivery-ticket").first().locator(".pill").innerText()).toBe("已解决");
    // an unknown ticket: said so, nothing to save
    await page.evaluate(() => {
      history.pushState(null, "", location.pathname + "?ticket=T404");
      dispatchEvent(new PopStateEvent("popstate"));
    });
    await dialog.getByText("未找到这个工单。").waitFor();
    expect(await dialog.getByRole("button", { name: "保存进度" }).isDisabled()).toBe(true);
    await page.keyboard.press("Escape");
    await page.waitForURL((url) => url.search === "");
    await page.close();
  });

  test("copying a prompt copies it without the address's credentials; more tickets by ten", async () => {
    const page = await open("/projects/fx%2F1/delivery", server());
    expect(await page.locator(".delivery-ticket").count()).toBe(6);
    await page.locator(".delivery-ticket").first().getByRole("button", { name: "复制给 Codex" }).click();
    await expect.poll(() => copied(page)).toEqual([PROMPT.replace("deploy:tok3n@", "")]);
    await expect.poll(() => toasts(page)).toContain("已复制");
    await page.getByRole("button", { name: "显示更多工单" }).click();
    await expect.poll(() => page.locator(".delivery-ticket").count()).toBe(8);
    expect(await page.getByRole("button", { name: "显示更多工单" }).count()).toBe(0);
    await page.close();
  });

  test("a desk that cannot be read shows the server's error in place", async () => {
    tervala.route("GET /api/projects/fx%2F1/delivery", { status: 500, json: { error: "交付数据读取失败" } });
    const page = await open("/projects/fx%2F1/delivery", server());
    expect(await page.locator(".delivery .notice.error").innerText()).toBe("交付数据读取失败");
    await page.close();
  });
});

describe("on the demo connection", () => {
  test("bind with a refusal, unbind after asking, the sample ticket by the address, save and copy", async () => {
    const page = await open("/projects/" + DEMO + "/delivery");
    await page.getByRole("button", { name: "关联仓库", exact: true }).click();
    const dialog = page.getByRole("dialog");
    await dialog.getByLabel("服务名称").fill("构建 worker");
    await dialog.getByLabel("已有 Git 仓库根目录").fill("/srv/worker");
    await dialog.getByRole("button", { name: "保存关联" }).click();
    await expect.poll(() => toasts(page)).toContain("请选择服务器");
    await dialog.getByLabel("源码所在服务器").selectOption({ index: 1 });
    await dialog.getByRole("button", { name: "保存关联" }).click();
    await dialog.waitFor({ state: "detached" });
    const worker = page.locator(".delivery-repo").filter({ hasText: "构建 worker" });
    await worker.waitFor();
    expect(await worker.locator(".delivery-branch").innerText()).toBe("分支待确认");

    await page.getByRole("button", { name: "编辑 skill-api" }).click();
    await dialog.getByRole("button", { name: "解除关联" }).click();
    expect(await dialog.locator(".modal-body").innerText()).toContain("解除「skill-api」的关联");
    await dialog.getByRole("button", { name: "确认解除" }).click();
    await expect.poll(() => page.locator(".delivery-repo").allInnerTexts()).not.toContainEqual(expect.stringContaining("skill-api"));
    const ticket = page.locator(".delivery-ticket").first();
    expect(await ticket.locator(".delivery-small").innerText()).toMatch(/ · 项目工单 · 严重$/);

    // the sample ticket's id comes from the clock: read it from its dialog, then name it in the address
    await ticket.getByRole("button", { name: "查看详情" }).click();
    const id = (await dialog.locator(".delivery-small").first().innerText()).split(" · ")[0];
    await dialog.locator("footer").getByRole("button", { name: "关闭" }).click();
    await dialog.waitFor({ state: "detached" });
    await page.evaluate((ticketId) => {
      history.pushState(null, "", location.pathname + "?ticket=" + encodeURIComponent(ticketId));
      dispatchEvent(new PopStateEvent("popstate"));
    }, id);
    await dialog.getByRole("heading", { name: "技能包构建失败：SQL 优化器" }).waitFor();
    expect(await dialog.locator("pre").innerText()).toContain("## 现场证据");
    await dialog.getByLabel("处理状态").selectOption({ label: "修复中" });
    await dialog.getByLabel("进度与验证结果").fill("已加镜像缓存，待验证");
    await dialog.getByRole("button", { name: "保存进度" }).click();
    await dialog.waitFor({ state: "detached" });
    await page.waitForURL((url) => url.search === "");
    await expect.poll(() => ticket.locator(".pill").innerText()).toBe("修复中");
    await ticket.getByRole("button", { name: "复制给 Codex" }).click();
    await expect.poll(async () => (await copied(page))[0] ?? "").toContain("工单：" + id);
    // the one error shown was the refusal
    for (const text of await page.locator(".toast.error").allInnerTexts()) expect(text).toBe("请选择服务器");
    await page.close();
  });

  test("让 Agent 排查 opens the project's Agent tab with its draft", async () => {
    const page = await open("/projects/" + DEMO + "/delivery");
    await page.getByRole("link", { name: "让 Agent 排查" }).click();
    await page.waitForURL((url) => url.pathname === "/projects/" + DEMO + "/agent");
    await expect.poll(() => page.locator(".agent-embed textarea").first().inputValue()).toContain("生成一份可交给 Codex 的故障工单");
    await page.close();
  });

  test.each(["light", "dark"] as const)("no serious finding in the %s theme; screenshots at 1360 and 700 px", async (theme) => {
    for (const width of [1360, 700]) {
      const page = await open("/projects/" + DEMO + "/delivery", { theme, width });
      await page.locator(".delivery-ticket").first().waitFor();
      expect(await seriousViolations(page)).toEqual([]);
      await page.screenshot({ path: `${SHOTS}delivery-${theme}-${width}.png`, fullPage: true });
      await page.getByRole("button", { name: "编辑 skill-api" }).click();
      await page.getByRole("dialog").waitFor();
      expect(await seriousViolations(page)).toEqual([]);
      await page.screenshot({ path: `${SHOTS}delivery-bind-${theme}-${width}.png` });
      await page.keyboard.press("Escape");
      await page.locator(".delivery-ticket").first().getByRole("button", { name: "查看详情" }).click();
      await page.getByRole("dialog", { name: "工单详情" }).waitFor();
      expect(await seriousViolations(page)).toEqual([]);
      await page.screenshot({ path: `${SHOTS}delivery-ticket-${theme}-${width}.png` });
      await page.close();
    }
  });
});
