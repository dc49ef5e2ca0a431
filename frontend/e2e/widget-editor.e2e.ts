import { mkdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { Locator, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { seriousViolations } from "./axe";
import { browserAndApp } from "./browser-and-app";
import { startFixtureServer, type FixtureServer, type SeenRequest } from "./fixtures/tervala-server";
import { openSignedIn, type SignedInSetup } from "./open-signed-in";
import { SHOT_SIZES } from "./shot-sizes";

// The widget editor and the ranking editor on the demo connection (a template, a preview at both
// widths, saving, the unsaved-changes question, a sandbox that cannot load) and against a fixture
// server (the bodies sent, a refused save and the reload of the newer version).
const shots = fileURLToPath(new URL("../test-results/widget-editor/", import.meta.url));
const DEMO = "prj_skills";

const T1 = "2026-01-01T00:00:00.000Z";
const T2 = "2026-01-02T00:00:00.000Z";
const statWidget = (updatedAt: string, title: string, view: object = {}) => ({
  id: "w/1",
  projectId: "fx/1",
  type: "stat",
  title,
  size: "md",
  config: { unit: "ms", view },
  data: { value: 12, spark: [{ t: 1, v: 3 }], range: "7d" },
  updatedAt,
});
const fixtureProject = (widget: object) => ({
  summary: { project: { id: "fx/1", name: "夹具项目" }, status: "ok" },
  board: [widget],
  metrics: ["api.latency_ms"],
});

const suite = browserAndApp();
let tervala: FixtureServer;
/** The widget as the fixture server holds it; a test changes it "elsewhere" to make a conflict. */
let stored = statWidget(T1, "延迟");

beforeAll(async () => {
  mkdirSync(shots, { recursive: true });
  tervala = await startFixtureServer({
    routes: {
      "GET /api/projects/fx%2F1": () => ({ json: fixtureProject(stored) }),
      "POST /api/projects/fx%2F1/live": () => ({ json: fixtureProject(stored) }),
      "GET /api/boards/fx%2F1": () => ({ json: [stored] }),
      "GET /api/overview": { json: { projects: [{ project: { id: "fx/1", name: "夹具项目" } }, { project: null }, "x"] } },
      "GET /api/metrics?project=fx%2F1": { json: ["api.latency_ms", 7, "", "web.up"] },
      "POST /api/widgets/preview": {
        json: {
          value: 12,
          inputs: [
            {
              project: "fx/1",
              metric: "api.latency_ms",
              label: "API",
              points: [
                { t: 1767225600, v: 3 },
                { t: 1767229200, v: 5 },
              ],
            },
          ],
        },
      },
      "PATCH /api/widgets/w%2F1": (req) => {
        const body = JSON.parse(req.body) as { expectedUpdatedAt?: string };
        if (body.expectedUpdatedAt !== stored.updatedAt) return { status: 409, json: { error: "组件已被其他设备修改" } };
        return { json: { ok: true } };
      },
    },
  });
});
afterAll(async () => {
  await tervala?.close();
});

/** Uncaught errors of each page and its frames: one in a preview frame fails the preview. */
const pageErrors = new WeakMap<Page, string[]>();

async function open(path: string, { server = false, ...setup }: Omit<SignedInSetup, "server"> & { server?: boolean } = {}): Promise<Page> {
  const page = await openSignedIn(suite.browser, suite.server.url, path, { ...setup, server: server ? tervala : undefined });
  const errors: string[] = [];
  pageErrors.set(page, errors);
  page.on("pageerror", (e) => errors.push(e.message));
  await page.locator(".project-head").waitFor();
  return page;
}

const dialog = (page: Page) => page.getByRole("dialog");
const saveButton = (page: Page) => dialog(page).getByRole("button", { name: "保存到看板" });
const enabled = (button: Locator) => button.evaluate((b) => !(b as HTMLButtonElement).disabled);
/** Enabled and done fading in (buttons fade their opacity, which the contrast check would catch half-way). */
const settled = (button: Locator) => button.evaluate((b) => !(b as HTMLButtonElement).disabled && getComputedStyle(b).opacity === "1");

async function customise(page: Page, title: string) {
  const card = page.getByRole("region", { name: title, exact: true });
  // by keyboard: at phone width the tab bar lies over the lower cards
  await card.getByRole("button", { name: "组件菜单" }).focus();
  await page.keyboard.press("ArrowDown");
  const item = card.getByRole("menuitem", { name: "自定义组件" });
  await expect.poll(() => item.evaluate((el) => el === document.activeElement)).toBe(true);
  await page.keyboard.press("Enter");
  await dialog(page).waitFor();
}

/** Both preview frames (desktop, phone) have reported; their widths in px. */
async function previewWidths(page: Page): Promise<number[]> {
  const frames = dialog(page).locator(".editor-preview-frame");
  await expect.poll(() => frames.count()).toBeGreaterThanOrEqual(2);
  return frames.evaluateAll((els) => els.slice(0, 2).map((e) => Math.round(e.getBoundingClientRect().width)));
}

describe("on the demo connection", () => {
  test("a new chart from a template: previewed at both widths, stale after an edit, saved to the board", async () => {
    const page = await open("/projects/" + DEMO);
    await page.getByRole("button", { name: "更多" }).click();
    await page.getByRole("menuitem", { name: "添加图表组件" }).click();
    await expect.poll(() => dialog(page).getByRole("heading", { level: 2 }).textContent()).toBe("添加图表组件");
    const preview = dialog(page).getByRole("button", { name: "预览", exact: true });
    // blocked: no title yet
    expect(await enabled(preview)).toBe(false);
    await dialog(page).getByLabel("组件标题").fill("延迟趋势");
    const metric = dialog(page).getByLabel("采集指标");
    await expect.poll(() => metric.locator("option").count()).toBeGreaterThan(3);
    await metric.selectOption("api.latency_ms");
    await dialog(page).getByLabel("桌面宽度").selectOption("6");
    await dialog(page).getByRole("button", { name: "载入模板" }).click();
    await dialog(page).getByRole("menuitem", { name: "面积图" }).click();
    expect(await dialog(page).getByLabel("组件代码").inputValue()).toContain('kind="area"');
    expect(await enabled(saveButton(page))).toBe(false);

    await preview.click();
    await expect.poll(() => dialog(page).locator(".editor-preview-label").textContent()).toBe("数据预览");
    await expect.poll(() => enabled(saveButton(page)), { timeout: 20_000 }).toBe(true);
    const [desktop, phone] = await previewWidths(page);
    expect(phone).toBe(360);
    expect(desktop).toBeGreaterThan(phone);
    expect(await dialog(page).locator(".editor-preview iframe").count()).toBe(2);

    await dialog(page).getByLabel("组件标题").fill("API 延迟趋势");
    await expect.poll(() => dialog(page).locator(".editor-preview-label").textContent()).toBe("已修改，请重新预览");
    expect(await enabled(saveButton(page))).toBe(false);
    await preview.click();
    await expect.poll(() => enabled(saveButton(page)), { timeout: 20_000 }).toBe(true);
    expect(pageErrors.get(page)).toEqual([]);
    await page.screenshot({ path: `${shots}editor-new-light-1360.png` });
    await saveButton(page).click();
    await page.getByText("已保存到服务端看板").waitFor();
    await expect.poll(() => dialog(page).count()).toBe(0);
    await page.getByRole("region", { name: "API 延迟趋势" }).waitFor();
    await page.close();
  });

  test("closing with unsaved changes asks first; a selection released over the overlay does not close", async () => {
    const page = await open("/projects/" + DEMO);
    await customise(page, "访问与延迟");
    const code = dialog(page).getByLabel("组件代码");
    // the custom widget's own code seeds the editor
    expect(await code.inputValue()).toContain('ctx.series("cdn.visits_5m")');
    // unchanged: Escape closes without a question
    const questions: string[] = [];
    let answer = false;
    page.on("dialog", (d) => {
      questions.push(d.message());
      void (answer ? d.accept() : d.dismiss());
    });
    await page.keyboard.press("Escape");
    await expect.poll(() => dialog(page).count()).toBe(0);
    expect(questions).toEqual([]);

    await customise(page, "访问与延迟");
    await dialog(page).getByLabel("组件标题").fill("访问与延迟（改）");
    // a drag from inside the dialog to the overlay selects text; it must not close the dialog
    const box = (await dialog(page).getByLabel("组件标题").boundingBox())!;
    await page.mouse.move(box.x + 4, box.y + box.height / 2);
    await page.mouse.down();
    await page.mouse.move(4, 4, { steps: 4 });
    await page.mouse.up();
    for (const closeBy of ["Escape", "overlay", "取消"]) {
      if (closeBy === "Escape") await page.keyboard.press("Escape");
      else if (closeBy === "overlay") await page.mouse.click(4, 4);
      else await dialog(page).getByRole("button", { name: "取消" }).click();
      await expect.poll(() => questions.length).toBe(["Escape", "overlay", "取消"].indexOf(closeBy) + 1);
      expect(await dialog(page).count()).toBe(1);
    }
    expect(questions[0]).toBe("放弃对「访问与延迟（改）」未保存的修改？");
    expect(await dialog(page).getByLabel("组件标题").inputValue()).toBe("访问与延迟（改）");
    answer = true;
    await page.keyboard.press("Escape");
    await expect.poll(() => dialog(page).count()).toBe(0);
    await page.close();
  });

  test("a sandbox that cannot load says so and keeps saving disabled", async () => {
    const page = await open("/projects/" + DEMO);
    await page.route(/SandboxHost-[^/]*\.js$/, (route) => route.abort());
    // from a fresh load, so the board's own code cards cannot have loaded the module first
    await page.reload();
    await page.locator(".project-head").waitFor();
    await customise(page, "hk-web-1 磁盘");
    await dialog(page).getByRole("button", { name: "载入模板" }).click();
    await dialog(page).getByRole("menuitem", { name: "仪表盘" }).click();
    await dialog(page).getByRole("button", { name: "预览", exact: true }).click();
    await dialog(page).locator(".notice.error", { hasText: "组件加载失败" }).first().waitFor();
    await dialog(page).getByRole("alert").filter({ hasText: "组件加载失败" }).waitFor();
    expect(await enabled(saveButton(page))).toBe(false);
    await page.close();
  });

  test("the ranking editor: limit clamped on leaving the field, rows named after their server, saved", async () => {
    const page = await open("/projects/" + DEMO);
    const card = page.getByRole("region", { name: "热门页面" });
    await card.getByRole("button", { name: "组件菜单" }).click();
    await card.getByRole("menuitem", { name: "编辑排行列表" }).click();
    await expect.poll(() => dialog(page).getByRole("heading", { level: 2 }).textContent()).toBe("编辑排行列表");
    const limit = dialog(page).getByLabel("默认显示条数");
    expect(await limit.inputValue()).toBe("5");
    for (const [typed, kept] of [
      ["0", "8"],
      ["250", "200"],
      ["7.9", "7"],
      ["-5", "1"],
    ]) {
      await limit.fill(typed);
      await dialog(page).getByLabel("单位").focus();
      await expect.poll(() => limit.inputValue()).toBe(kept);
    }
    await limit.fill("3");
    await dialog(page).getByRole("button", { name: "保存修改" }).click();
    await page.getByText("排行列表已更新").waitFor();
    // three rows and the unfold button for the rest
    await expect.poll(() => card.locator("tbody tr").count()).toBe(3);
    await card.getByRole("button", { name: /^查看全部 \d+ 项$/ }).waitFor();

    await page.getByRole("button", { name: "更多" }).click();
    await page.getByRole("menuitem", { name: "添加排行列表" }).click();
    await dialog(page).getByLabel("指标 1").selectOption("srv.hk1.cpu_pct");
    expect(await dialog(page).getByLabel("名称 1").inputValue()).toBe("hk-web-1");
    expect(await enabled(dialog(page).getByRole("button", { name: "删除第 1 行" }))).toBe(false);
    await dialog(page).getByRole("button", { name: "添加一行" }).click();
    expect(await enabled(dialog(page).getByRole("button", { name: "添加到面板" }))).toBe(false);
    await dialog(page).getByLabel("指标 2").selectOption("api.latency_ms");
    await dialog(page).getByRole("button", { name: "添加到面板" }).click();
    await page.getByText("已添加排行列表").waitFor();
    await page.getByRole("region", { name: "服务器访问排行" }).waitFor();
    await page.close();
  });

  test.each(["light", "dark"] as const)("the editors have no serious finding in the %s theme", async (theme) => {
    const page = await open("/projects/" + DEMO, { theme });
    await customise(page, "访问与延迟");
    await dialog(page).getByRole("button", { name: "预览", exact: true }).click();
    await expect.poll(() => settled(saveButton(page)), { timeout: 20_000 }).toBe(true);
    expect(pageErrors.get(page)).toEqual([]);
    expect(await seriousViolations(page)).toEqual([]);
    await page.keyboard.press("Escape");
    await page.getByRole("button", { name: "更多" }).click();
    await page.getByRole("menuitem", { name: "添加排行列表" }).click();
    await expect.poll(() => settled(dialog(page).getByRole("button", { name: "取消" }))).toBe(true);
    expect(await seriousViolations(page)).toEqual([]);
    await page.close();
  });

  test("screenshots light and dark at 1360 and 700 px", async () => {
    for (const [theme, width] of SHOT_SIZES) {
      const page = await open("/projects/" + DEMO, { theme, width });
      await customise(page, "访问与延迟");
      await expect.poll(() => settled(dialog(page).getByRole("button", { name: "取消" }))).toBe(true);
      await page.screenshot({ path: `${shots}editor-${theme}-${width}-top.png` });
      await dialog(page).getByRole("button", { name: "预览", exact: true }).click();
      await expect.poll(() => settled(saveButton(page)), { timeout: 20_000 }).toBe(true);
      await page.screenshot({ path: `${shots}editor-${theme}-${width}.png` });
      await page.keyboard.press("Escape");
      await page.getByRole("button", { name: "更多" }).click();
      await page.getByRole("menuitem", { name: "添加排行列表" }).click();
      await dialog(page).waitFor();
      await page.screenshot({ path: `${shots}ranking-${theme}-${width}.png` });
      await page.close();
    }
  });
});

describe("against a fixture server", () => {
  const patches = (): SeenRequest[] => tervala.requests.filter((r) => r.method === "PATCH" && r.path === "/api/widgets/w%2F1");

  test("a save sends the view, the title and the updatedAt it started from; a refusal offers the newer version", async () => {
    stored = statWidget(T1, "延迟");
    const page = await open("/projects/fx%2F1", { server: true });
    await customise(page, "延迟");
    await dialog(page).getByRole("button", { name: "添加指标" }).click();
    await dialog(page).getByLabel("指标所属项目").selectOption("fx/1");
    const metric = dialog(page).getByLabel("采集指标");
    await expect.poll(() => metric.locator("option").allTextContents()).toEqual(["选择采集指标", "api.latency_ms", "web.up"]);
    await metric.selectOption("api.latency_ms");
    await dialog(page).getByLabel("指标别名").fill("API");
    // extra metrics without code: neither preview nor save
    await dialog(page).getByText("请选择模板或填写 JSX 来展示附加指标。").waitFor();
    expect(await enabled(saveButton(page))).toBe(false);
    await dialog(page).getByRole("button", { name: "载入模板" }).click();
    await dialog(page).getByRole("menuitem", { name: "折线图" }).click();
    await dialog(page).getByLabel("手机宽度").selectOption("1");
    await dialog(page).getByLabel("内容高度").fill("50");
    await dialog(page).getByLabel("组件标题").fill("  API 延迟  ");
    expect(await dialog(page).getByLabel("内容高度").inputValue()).toBe("80");

    await dialog(page).getByRole("button", { name: "预览", exact: true }).click();
    await expect.poll(() => enabled(saveButton(page)), { timeout: 20_000 }).toBe(true);
    const [, phone] = await previewWidths(page);
    expect(phone).toBe(180);
    const sent = JSON.parse(tervala.requests.filter((r) => r.path === "/api/widgets/preview").at(-1)!.body);
    expect(sent).toEqual({
      id: "w/1",
      range: "7d",
      view: expect.objectContaining({ mobileColumns: 1, height: 80, inputs: [{ project: "fx/1", metric: "api.latency_ms", label: "API" }] }),
    });

    // meanwhile another device saved the widget
    stored = statWidget(T2, "延迟（别处）", { code: "function Widget() { return null; }" });
    await saveButton(page).click();
    await expect.poll(() => patches().length).toBe(1);
    const body = JSON.parse(patches()[0].body);
    expect(body).toEqual({
      view: {
        code: expect.stringContaining('kind="line"'),
        mobileColumns: 1,
        height: 80,
        inputs: [{ project: "fx/1", metric: "api.latency_ms", label: "API" }],
      },
      title: "API 延迟",
      expectedUpdatedAt: T1,
    });
    await dialog(page).getByRole("alert").filter({ hasText: "组件已被其他设备修改" }).waitFor();
    await page.locator(".toast", { hasText: "组件已被其他设备修改" }).waitFor();
    expect(await dialog(page).getByLabel("组件标题").inputValue()).toBe("  API 延迟  ");

    await dialog(page).getByRole("button", { name: "载入服务端最新版本" }).click();
    await expect.poll(() => dialog(page).getByLabel("组件标题").inputValue()).toBe("延迟（别处）");
    expect(await dialog(page).getByLabel("组件代码").inputValue()).toBe("function Widget() { return null; }");
    expect(await dialog(page).getByRole("textbox", { name: "你的代码" }).inputValue()).toContain('kind="line"');
    await page.screenshot({ path: `${shots}editor-conflict-light-1360.png` });
    await dialog(page).getByRole("button", { name: "预览", exact: true }).click();
    await expect.poll(() => enabled(saveButton(page)), { timeout: 20_000 }).toBe(true);
    page.on("dialog", (d) => void d.accept());
    await saveButton(page).click();
    await page.getByText("已保存到服务端看板").waitFor();
    expect(JSON.parse(patches()[1].body)).toMatchObject({ title: "延迟（别处）", expectedUpdatedAt: T2 });
    expect(await page.evaluate(() => document.body.innerText.includes("undefined") || document.body.innerText.includes("NaN"))).toBe(false);
    await page.close();
  });

  test("restore default saves an empty view without a preview", async () => {
    stored = statWidget(T2, "延迟", { code: "function Widget() { return null; }", columns: 4 });
    const page = await open("/projects/fx%2F1", { server: true });
    await customise(page, "延迟");
    await dialog(page).getByRole("button", { name: "恢复默认" }).click();
    expect(await dialog(page).getByLabel("组件代码").inputValue()).toBe("");
    await saveButton(page).click();
    await page.getByText("已保存到服务端看板").waitFor();
    expect(JSON.parse(patches().at(-1)!.body)).toEqual({ view: {}, title: "延迟", expectedUpdatedAt: T2 });
    await page.close();
  });
});
