import { mkdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { seriousViolations } from "./axe";
import { browserAndApp } from "./browser-and-app";
import { startFixtureServer, type FixtureServer } from "./fixtures/tervala-server";
import { nextConfirm } from "./next-confirm";
import { openSignedIn, type SignedInSetup } from "./open-signed-in";

// The project page's resources and memory tabs against a fixture server (removing a shared
// resource asks first; editing, saving, a conflicting server change, leaving with unsaved text)
// and on the demo connection.
const results = fileURLToPath(new URL("../test-results/", import.meta.url));
const PROJECT = "fx/m 1";
const PROJECT_PATH = "/api/projects/fx%2Fm%201";
const MEMORY =
  "# 网关手册\n<!-- source: sh-gw-1:/srv/gw/AGENTS.md -->\n## 部署\n\n- 执行 `make deploy`，**先**确认无运行中任务。\n<!-- source: sh-gw-1:/srv/gw/README.md -->\n## 规则\n\n| 项 | 值 |\n|---|---|\n| 窗口 | 22:00 后 |\n";

const RESOURCES = [
  {
    id: "res/host",
    kind: "server",
    provider: "aliyun",
    name: "sh-gw-1",
    endpoint: "198.51.100.7",
    serverId: "srv-1",
    projectIds: [PROJECT, "p2", "p3"],
    notes: "主机",
  },
  {
    id: "res-api",
    kind: "backend",
    provider: "self",
    name: "网关 API",
    endpoint: ":8080",
    serverId: "srv-1",
    container: "gw-api",
    projectIds: [PROJECT],
    meta: { region: "sh", replicas: 2 },
  },
  { id: "res-db", kind: "database", provider: "mystery", name: "账务库", endpoint: "db.internal:5432", serverId: "srv-elsewhere", projectIds: [PROJECT] },
];

const state = { resources: structuredClone(RESOURCES), memory: MEMORY };
const project = () => ({
  summary: {
    project: {
      id: PROJECT,
      name: "网关夹具",
      memory: state.memory,
      memorySources: [{ serverId: "sh-gw-1", path: "/srv/gw/AGENTS.md", loadedAt: new Date(Date.now() - 7200_000).toISOString() }],
    },
    status: "ok",
    resources: state.resources,
    collectors: [],
    tasks24h: { total: 3, running: 1, queued: 1 },
    openAlerts: 0,
  },
  servers: [{ id: "srv-1", name: "sh-gw-1", host: "198.51.100.7" }],
  collectors: [],
  board: [],
  actions: [
    {
      id: "act/restart",
      name: "重启网关 worker",
      description: "队列积压时重启",
      target: "sh-gw-1",
      command: "docker restart gw-worker",
      guard: "no_running_tasks",
      guardGroup: "etl",
    },
    {
      id: "act-logs",
      name: "查看网关日志",
      target: "sh-gw-1",
      command: "docker logs --tail 100 gw-api",
      guard: "none",
      lastResult: "GET /healthz 200",
      lastRun: new Date(Date.now() - 600_000).toISOString(),
    },
  ],
});

const suite = browserAndApp();
let tervala: FixtureServer;

beforeAll(async () => {
  mkdirSync(results, { recursive: true });
  tervala = await startFixtureServer({
    routes: {
      [`GET ${PROJECT_PATH}`]: () => ({ json: project() }),
      [`PATCH ${PROJECT_PATH}`]: (request) => {
        state.memory = JSON.parse(request.body).memory;
        return { json: { ok: true } };
      },
      "GET /api/overview": { json: { projects: [] } },
      "DELETE /api/resources/res%2Fhost": () => {
        state.resources = state.resources.filter((r) => r.id !== "res/host");
        return { json: { ok: true } };
      },
    },
  });
});
afterAll(async () => {
  await tervala?.close();
});

const reset = () => Object.assign(state, { resources: structuredClone(RESOURCES), memory: MEMORY });
const tab = (name: string) => `/projects/${encodeURIComponent(PROJECT)}/${name}`;
const seen = (method: string, path: string) => tervala.requests.filter((r) => r.method === method && r.path === path);

async function open(path: string, ready: string, setup: SignedInSetup = {}): Promise<Page> {
  const page = await openSignedIn(suite.browser, suite.server.url, path, setup);
  await page.locator(ready).first().waitFor();
  return page;
}

async function shoot(page: Page, name: string) {
  await page.evaluate(() => document.fonts.ready);
  await page.screenshot({ path: `${results}${name}.png`, fullPage: true });
}

const cells = (page: Page) =>
  page.locator(".resources-table tbody tr").evaluateAll((rows) => rows.map((row) => [...row.querySelectorAll("td")].slice(0, 5).map((td) => td.textContent)));

describe("against a server", () => {
  test("the resource table, and removing a shared resource asks first, saying it is shared", async () => {
    reset();
    const page = await open(tab("resources"), ".resources-table", { server: tervala });
    expect(await cells(page)).toEqual([
      ["服务器", "sh-gw-1", "阿里云", "198.51.100.7 · sh-gw-1共享 3 个项目", "主机"],
      ["后端", "网关 API", "自建", ":8080 · sh-gw-1 / gw-api", "region=sh · replicas=2"],
      ["数据库", "账务库", "mystery", "db.internal:5432", ""],
    ]);
    await page.locator(".resources-map .topo-kind-icon, .resources-map svg").first().waitFor();

    const remove = page.locator(".resources-table tbody tr").first().getByRole("button", { name: "移除资源" });
    let asked = nextConfirm(page, false);
    await remove.click();
    expect(await asked).toBe("移除资源「sh-gw-1」？该资源共享 3 个项目。");
    asked = nextConfirm(page, true);
    await remove.click();
    await asked;
    await expect.poll(() => page.locator(".resources-table tbody tr").count()).toBe(2);
    expect(seen("DELETE", "/api/resources/res%2Fhost")).toHaveLength(1);
    expect(await seriousViolations(page)).toEqual([]);
    await page.close();
  });

  test("edit and save; a refresh leaves the edit alone; a conflicting change asks before overwriting; leaving asks", async () => {
    reset();
    const page = await open(tab("memory"), ".memory-panel .md-body h1", { server: tervala });
    const body = page.locator(".memory-panel .md-body");
    expect(await body.locator("h1").textContent()).toBe("网关手册");
    expect(await body.locator("table td").allTextContents()).toEqual(["窗口", "22:00 后"]);
    expect(await body.textContent()).not.toContain("source:");
    expect(await page.locator(".memory-source").allTextContents()).toEqual(["sh-gw-1:/srv/gw/AGENTS.md · 2 小时前"]);

    // edit: the raw text with its markers
    await page.getByRole("button", { name: "编辑", exact: true }).click();
    const editor = page.getByRole("textbox", { name: "项目记忆" });
    expect(await editor.inputValue()).toBe(MEMORY);
    await editor.fill(MEMORY + "\n- 新规则：发布前通知值班\n");

    // the Agent appends meanwhile; a refresh brings it, the text being edited stays
    state.memory = MEMORY + "\n- Agent：记录 502 排障步骤\n";
    const reads = seen("GET", `${PROJECT_PATH}?range=24h`).length;
    await page.getByRole("button", { name: "刷新数据" }).click();
    await expect.poll(() => seen("GET", `${PROJECT_PATH}?range=24h`).length).toBeGreaterThan(reads);
    expect(await editor.inputValue()).toBe(MEMORY + "\n- 新规则：发布前通知值班\n");

    // leaving the tab or the page asks first
    let asked = nextConfirm(page, false);
    await page.getByRole("tab", { name: "面板" }).click();
    expect(await asked).toBe("项目记忆还有未保存的修改，确定离开？");
    asked = nextConfirm(page, false);
    await page.getByRole("link", { name: "总控台" }).first().click();
    await asked;
    expect(new URL(page.url()).pathname).toBe(tab("memory"));
    expect(await editor.inputValue()).toBe(MEMORY + "\n- 新规则：发布前通知值班\n");

    // saving over the Agent's change asks; refused, nothing is sent
    asked = nextConfirm(page, false);
    await page.getByRole("button", { name: "保存" }).click();
    expect(await asked).toContain("保存会覆盖这些内容");
    await expect.poll(() => page.getByRole("button", { name: "保存" }).isEnabled()).toBe(true);
    expect(seen("PATCH", PROJECT_PATH)).toHaveLength(0);
    asked = nextConfirm(page, true);
    await page.getByRole("button", { name: "保存" }).click();
    await asked;
    await page.locator(".toast", { hasText: "项目记忆已保存" }).waitFor();
    expect(seen("PATCH", PROJECT_PATH).map((r) => JSON.parse(r.body))).toEqual([{ memory: MEMORY + "\n- 新规则：发布前通知值班\n" }]);
    await expect.poll(() => body.locator("li").last().textContent()).toBe("新规则：发布前通知值班");

    // saved, nothing is left to lose: the tab switches without asking
    await page.getByRole("tab", { name: "面板" }).click();
    await page.waitForURL((url) => url.pathname === `/projects/${encodeURIComponent(PROJECT)}`);
    await page.close();
  });

  test("light and dark, wide and narrow, readable", async () => {
    for (const theme of ["light", "dark"] as const) {
      for (const width of [1360, 700]) {
        reset();
        let page = await open(tab("resources"), ".resources-table", { server: tervala, theme, width });
        expect(await seriousViolations(page)).toEqual([]);
        await shoot(page, `resources-server-${theme}-${width}`);
        await page.close();
        page = await open(tab("memory"), ".memory-panel .md-body h1", { server: tervala, theme, width });
        await page.getByRole("button", { name: "执行" }).first().click();
        await page.getByRole("dialog").getByText("当前有 2 个任务未结束，服务端会拒绝执行。").waitFor();
        expect(await seriousViolations(page)).toEqual([]);
        await shoot(page, `memory-confirm-${theme}-${width}`);
        await page.keyboard.press("Escape");
        await page.getByRole("button", { name: "编辑", exact: true }).click();
        expect(await seriousViolations(page)).toEqual([]);
        await shoot(page, `memory-edit-${theme}-${width}`);
        await page.close();
      }
    }
  });
});

describe("on the demo connection", () => {
  test("the handbook, its actions and the resources, light and dark, wide and narrow; an edit saves", async () => {
    for (const theme of ["light", "dark"] as const) {
      for (const width of [1360, 700]) {
        let page = await open("/projects/prj_skills/memory", ".memory-panel .md-body h1", { theme, width });
        expect(await page.locator(".memory-panel .md-body h1").textContent()).toBe("技能市场运维手册");
        expect(await page.locator(".action-row").count()).toBe(2);
        if (theme === "light" && width === 1360) {
          await page.getByRole("button", { name: "编辑", exact: true }).click();
          await page.getByRole("textbox", { name: "项目记忆" }).fill("# 演示手册\n\n只在演示里改。");
          await page.getByRole("button", { name: "保存" }).click();
          await page.locator(".toast", { hasText: "项目记忆已保存" }).waitFor();
          await expect.poll(() => page.locator(".memory-panel .md-body h1").textContent()).toBe("演示手册");
          // the guarded restart is refused by the demo like a server would while tasks run
          await page.getByRole("button", { name: "执行" }).first().click();
          await page.getByRole("dialog").getByRole("button", { name: "执行" }).click();
          await page.locator(".toast.error", { hasText: "还有 2 个任务未结束，已拒绝执行" }).waitFor();
        }
        expect(await seriousViolations(page)).toEqual([]);
        await shoot(page, `memory-demo-${theme}-${width}`);
        await page.close();

        page = await open("/projects/prj_skills/resources", ".resources-table", { theme, width });
        expect(await page.locator(".resources-table tbody tr").count()).toBe(6);
        expect(await page.locator(".resources-shared").allTextContents()).toEqual(["共享 2 个项目"]);
        expect(await page.locator(".resources-table").textContent()).not.toMatch(/undefined|NaN/);
        expect(await seriousViolations(page)).toEqual([]);
        await shoot(page, `resources-demo-${theme}-${width}`);
        await page.close();
      }
    }
  });
});
