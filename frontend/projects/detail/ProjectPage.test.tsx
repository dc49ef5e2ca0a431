import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { MemoryRouter, Route, Routes, useLocation, useNavigationType } from "react-router-dom";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { bindToastHost } from "../../core/toast/notify";
import { brokenTexts } from "../../widgets/host-monitoring/test-server";
import ProjectPage from "./ProjectPage";
import { Failure, projectAnswer, stubServer, type Route as ServerRoute, type Sent } from "./test-project";

function Probe() {
  const location = useLocation();
  return (
    <output data-testid="address" data-nav={useNavigationType()}>
      {location.pathname + location.search}
    </output>
  );
}

function show(address: string, route: ServerRoute) {
  const sent = stubServer(route);
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const view = render(
    <QueryClientProvider client={client}>
      <MemoryRouter initialEntries={[address]}>
        <Routes>
          <Route path="/projects/:id" element={<ProjectPage />} />
          <Route path="/projects/:id/:tab" element={<ProjectPage />} />
          <Route path="/" element={<p>总控台页</p>} />
        </Routes>
        <Probe />
      </MemoryRouter>
    </QueryClientProvider>,
  );
  return { sent, client, ...view };
}

/** Answers the project read and the live call with the given answers; other reads an empty list. */
function projectRoute(answer: unknown, live?: unknown): ServerRoute {
  return (method, path) => {
    if (method === "GET" && path.startsWith("/api/projects/")) return answer;
    if (method === "POST" && path.includes("/live")) return live;
    if (method === "GET") return [];
    return { ok: true };
  };
}

const address = () => screen.getByTestId("address");
const writes = (sent: Sent[]) =>
  sent.filter((s) => s.method !== "GET" && !s.path.includes("/live")).map((s) => `${s.method} ${s.path} ${JSON.stringify(s.body ?? null)}`);

let toasts: string[];
beforeEach(() => {
  toasts = [];
  bindToastHost((text, kind) => toasts.push(kind + ": " + text));
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe("the project page", () => {
  it("shows the header, the tabs with counts above 0, the overview row and the grid without the topology widget", async () => {
    show("/projects/p1", projectRoute(projectAnswer()));
    await screen.findByRole("heading", { level: 1, name: /技能市场/ });
    expect(screen.getByText("技能包商店")).toBeTruthy();
    expect(screen.getByText("核心").className).toBe("chip");
    const tabs = screen.getAllByRole("tab").map((t) => t.textContent);
    expect(tabs).toEqual(["面板3", "链路与资源1", "采集器", "业务任务14", "告警", "仓库与工单", "记忆与规则", "Agent"]);
    const facts = within(screen.getByRole("region", { name: "运行概况" }));
    expect(facts.getByRole("button", { name: /正常采集器/ }).textContent).toContain("1 / 2");
    expect(facts.getByRole("button", { name: /24h 任务成功/ }).textContent).toContain("11 / 14");
    expect(facts.getByText(/刚刚 · 构建完成/)).toBeTruthy();
    const grid = within(screen.getByRole("region", { name: "项目面板组件" }));
    expect(grid.getAllByRole("heading", { level: 3 }).map((h) => h.textContent)).toEqual(["访问量", "说明"]);
    expect(document.querySelector(".project-overview .architecture .architecture-body")).not.toBeNull();
    expect(document.querySelector(".arch-traffic")).not.toBeNull();
  });

  it.each([
    [
      "only the topology widget: the overview row and no empty state",
      [{ id: "wt", type: "resources", config: { topology: { groups: [], links: [] } } }],
      false,
    ],
    ["no widgets: the empty state under the overview row", [], true],
  ])("a board with %s", async (_, board, empty) => {
    show("/projects/p1", projectRoute(projectAnswer("p1", { board })));
    await screen.findByRole("region", { name: "项目架构" });
    expect(screen.queryByText("面板还是空的") !== null).toBe(empty);
    if (empty) {
      fireEvent.click(screen.getByRole("button", { name: "让 Agent 搭面板" }));
      expect(address().textContent).toBe("/projects/p1/agent");
    }
  });

  it("switches tabs by replacing the entry and keeping the query; the range choice sets or drops range", async () => {
    show("/projects/p1?range=7d", projectRoute(projectAnswer()));
    fireEvent.click(await screen.findByRole("tab", { name: /告警/ }));
    expect(address().textContent).toBe("/projects/p1/alerts?range=7d");
    expect(address().dataset.nav).toBe("REPLACE");
    // the range choice is on the board only
    expect(screen.queryByRole("combobox", { name: "监控时间范围" })).toBeNull();
    fireEvent.click(screen.getByRole("tab", { name: /面板/ }));
    expect(address().textContent).toBe("/projects/p1?range=7d");
    const select = screen.getByRole("combobox", { name: "监控时间范围" }) as HTMLSelectElement;
    expect([...select.options].map((o) => o.textContent)).toEqual(["近 1 小时", "近 6 小时", "近 12 小时", "近 24 小时", "近 3 天", "近 7 天", "近 30 天"]);
    fireEvent.change(select, { target: { value: "24h" } });
    expect(address().textContent).toBe("/projects/p1");
    fireEvent.change(select, { target: { value: "30d" } });
    expect(address().textContent).toBe("/projects/p1?range=30d");
    expect(address().dataset.nav).toBe("REPLACE");
  });

  it("shows the collectors tab's empty state with the way to the Agent when there are no collectors", async () => {
    show("/projects/p1/collectors?range=3d", projectRoute(projectAnswer()));
    await screen.findByText("还没有采集器");
    fireEvent.click(screen.getByRole("button", { name: "让 Agent 配置" }));
    expect(address().textContent).toBe("/projects/p1/agent?range=3d");
  });

  it("shows the header and the tab row but no content for an unknown tab", async () => {
    show("/projects/p1/weather", projectRoute(projectAnswer()));
    await screen.findByRole("tablist");
    expect(screen.queryAllByRole("tab", { selected: true })).toEqual([]);
    expect(document.querySelector(".project-board, .tab-pending")).toBeNull();
  });

  it("keeps the answer on screen while another range loads, never another project's", async () => {
    let release: (v: unknown) => void = () => undefined;
    const { client } = show("/projects/p1", (method, path) => {
      if (path === "/api/projects/p1?range=24h") return projectAnswer();
      if (path === "/api/projects/p1?range=7d") return new Promise((resolve) => (release = resolve));
      return method === "GET" ? [] : undefined;
    });
    const select = await screen.findByRole("combobox", { name: "监控时间范围" });
    fireEvent.change(select, { target: { value: "7d" } });
    // the old answer stands in, with the loader in place of the clock
    expect(screen.getByRole("heading", { level: 1, name: /技能市场/ })).toBeTruthy();
    await waitFor(() => expect(document.querySelector(".board-range .spin")).not.toBeNull());
    act(() => release(projectAnswer("p1", { summary: { ...projectAnswer().summary, project: { id: "p1", name: "七天" } } })));
    await screen.findByRole("heading", { level: 1, name: /七天/ });
    expect(client.getQueryData(["project", "p1", "7d"])).toBeDefined();
  });

  it("shows only an inline notice when the project read fails", async () => {
    show("/projects/p1", (method) => (method === "GET" ? new Failure(500, "项目读取失败") : undefined));
    const notice = await screen.findByText("项目读取失败");
    expect(notice.className).toBe("notice error");
    expect(screen.queryByRole("tablist")).toBeNull();
  });
});

describe("card operations", () => {
  it.each([
    ["置顶到首页", "访问量", 'PATCH /api/widgets/w1 {"pinned":true}'],
    ["取消首页置顶", "说明", 'PATCH /api/widgets/w2 {"pinned":false}'],
    // xl wraps to sm; a widget without a size goes to sm too
    ["切换宽度", "访问量", 'PATCH /api/widgets/w1 {"size":"sm"}'],
    ["切换宽度", "说明", 'PATCH /api/widgets/w2 {"size":"sm"}'],
  ])("%s on 「%s」 sends %s and refreshes", async (item, card, request) => {
    const { sent } = show("/projects/p1", projectRoute(projectAnswer()));
    const panel = within(await screen.findByRole("region", { name: card }));
    const reads = () => sent.filter((s) => s.path === "/api/projects/p1?range=24h").length;
    const before = reads();
    fireEvent.click(panel.getByRole("button", { name: "组件菜单" }));
    fireEvent.click(panel.getByRole("menuitem", { name: item }));
    await waitFor(() => expect(writes(sent)).toEqual([request]));
    await waitFor(() => expect(reads()).toBeGreaterThan(before));
  });

  it("deletes a widget only after the question naming it; a failure shows the server's message", async () => {
    const confirm = vi.spyOn(window, "confirm").mockReturnValueOnce(false).mockReturnValueOnce(true);
    const { sent } = show("/projects/p1", (method, path, body) =>
      method === "DELETE" ? new Failure(500, "组件被锁定") : projectRoute(projectAnswer())(method, path, body),
    );
    const panel = within(await screen.findByRole("region", { name: "访问量" }));
    for (let i = 0; i < 2; i++) {
      fireEvent.click(panel.getByRole("button", { name: "组件菜单" }));
      fireEvent.click(panel.getByRole("menuitem", { name: "删除组件" }));
    }
    expect(confirm).toHaveBeenCalledWith("删除组件「访问量」？");
    await waitFor(() => expect(toasts).toEqual(["error: 组件被锁定"]));
    expect(writes(sent)).toEqual(["DELETE /api/widgets/w1 null"]);
  });
});

describe("project operations", () => {
  async function openEdit() {
    fireEvent.click(await screen.findByRole("button", { name: "更多" }));
    fireEvent.click(screen.getByRole("menuitem", { name: "编辑名称" }));
    const dialog = within(screen.getByRole("dialog", { name: "编辑项目" }));
    fireEvent.change(dialog.getByLabelText("项目名"), { target: { value: "新名字" } });
    fireEvent.change(dialog.getByLabelText("说明"), { target: { value: "新说明" } });
    fireEvent.click(dialog.getByRole("button", { name: "保存" }));
    return dialog;
  }

  it("a failed edit keeps the dialog open with what was typed and shows the error", async () => {
    const { sent } = show("/projects/p1", (method, path, body) =>
      method === "PATCH" ? new Failure(409, "名称已被使用") : projectRoute(projectAnswer())(method, path, body),
    );
    const dialog = await openEdit();
    await waitFor(() => expect(toasts).toEqual(["error: 名称已被使用"]));
    expect((dialog.getByLabelText("项目名") as HTMLInputElement).value).toBe("新名字");
    expect((dialog.getByLabelText("说明") as HTMLTextAreaElement).value).toBe("新说明");
    expect(writes(sent)).toEqual(['PATCH /api/projects/p1 {"name":"新名字","description":"新说明"}']);
  });

  it("a saved edit closes the dialog", async () => {
    show("/projects/p1", projectRoute(projectAnswer()));
    await openEdit();
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(toasts).toEqual([]);
  });

  it("deletes the project after asking, then goes to the cockpit even when the delete fails", async () => {
    const confirm = vi.spyOn(window, "confirm").mockReturnValue(true);
    const { sent } = show("/projects/a%2Fb", (method, path, body) =>
      method === "DELETE" ? new Failure(500, "删除失败") : projectRoute(projectAnswer("a/b"))(method, path, body),
    );
    fireEvent.click(await screen.findByRole("button", { name: "更多" }));
    fireEvent.click(screen.getByRole("menuitem", { name: "删除项目" }));
    expect(confirm).toHaveBeenCalledWith("删除项目「技能市场」及其采集器、面板和指标？共享资源会保留。");
    await screen.findByText("总控台页");
    expect(toasts).toEqual(["error: 删除失败"]);
    expect(writes(sent)).toEqual(["DELETE /api/projects/a%2Fb null"]);
  });
});

describe("malformed answers", () => {
  const base = projectAnswer();
  const widget = (extra: Record<string, unknown>) => ({ ...base, board: [{ id: "x", type: "stat", title: "坏组件", ...extra }] });
  it.each([
    ["a string answer", "项目"],
    ["an empty object", {}],
    [
      "a summary of wrong kinds",
      { ...base, summary: { project: "p1", status: 3, resources: "r", collectors: {}, tasks24h: null, openAlerts: "2", lastActivity: 5 } },
    ],
    ["a board that is not a list", { ...base, board: { w1: {} } }],
    ["view.columns 0", widget({ config: { view: { columns: 0 } } })],
    ["view.columns 13", widget({ config: { view: { columns: 13 } } })],
    ['view.columns "6"', widget({ config: { view: { columns: "6" } } })],
    ["an unknown size", widget({ size: "huge" })],
    ["a topology of the wrong shape", { ...base, board: [{ id: "t", type: "resources", config: { topology: { groups: [{ name: 1 }] } } }] }],
  ])("%s renders without throwing or broken figures", async (_, answer) => {
    show("/projects/p1", projectRoute(answer, answer));
    await screen.findByRole("tablist");
    expect(brokenTexts(document.body)).toEqual([]);
  });
});
