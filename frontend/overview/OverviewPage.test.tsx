import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import type { ReactNode } from "react";
import { MemoryRouter } from "react-router-dom";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { saveConnection, setActive } from "../core/connections/connection-store";
import OverviewPage from "./OverviewPage";

let status = 200;
let body: unknown = {};

beforeEach(() => {
  status = 200;
  body = {};
  localStorage.clear();
  setActive(saveConnection("港", "http://127.0.0.1:7241", "tvk").id);
  vi.stubGlobal(
    "fetch",
    vi.fn(async () => new Response(JSON.stringify(body), { status })),
  );
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

function draw(answer?: unknown) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  if (answer !== undefined) client.setQueryData(["overview"], answer);
  const wrap = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={client}>
      <MemoryRouter>{children}</MemoryRouter>
    </QueryClientProvider>
  );
  return { client, root: render(<OverviewPage />, { wrapper: wrap }).container };
}

const now = new Date().toISOString();
const answer = {
  kpi: {
    projects: 2,
    projectStatus: { ok: 1, down: 1 },
    servers: 3,
    serverStatus: { ok: 2 },
    collectors: { total: 5 },
    tasks24h: { success: 4, total: 5 },
    openAlerts: 1,
  },
  projects: [
    { project: { id: "p1", name: "官网" }, status: "ok" },
    { project: { id: "p2", name: "商城" }, status: "down" },
  ],
  board: [],
  activity: [{ id: "a1", projectId: "p2", kind: "alert", text: "磁盘满", at: now }],
  alerts: [{ id: "x", projectId: "p2", severity: "critical", title: "磁盘满", message: "90%", createdAt: now }],
};

describe("OverviewPage", () => {
  it("shows the activity distribution, the project overview and the lower row without a chart widget", () => {
    const { root } = draw(answer);
    expect(screen.getByRole("heading", { name: "近期动态分布" })).toBeTruthy();
    expect(screen.getByText("按最近 1 条动态统计")).toBeTruthy();
    expect(screen.getByRole("heading", { name: /全部项目/ }).textContent).toBe("全部项目 02");
    expect(root.querySelectorAll(".dial line")).toHaveLength(60);
    expect(screen.getByRole("link", { name: /未处理告警/ }).querySelector(".down-text")).toBeTruthy();
    expect(screen.getByRole("link", { name: /商城 · 磁盘满/ }).getAttribute("href")).toBe("/projects/p2");
    expect(screen.getByRole("link", { name: /磁盘满.*商城 · 严重/ }).getAttribute("href")).toBe("/alerts");
  });

  it("draws a lane per project and puts abnormal ones first on request, keeping server order within a status", () => {
    const projects = ["ok", "down", "ok", "warn"].map((status, i) => ({ project: { id: "p" + i, name: "项目" + i }, status }));
    const { root } = draw({ ...answer, projects });
    const names = () => [...root.querySelectorAll(".lane .lane-name-text")].map((n) => n.textContent);
    expect(names()).toEqual(["项目0", "项目1", "项目2", "项目3"]);
    fireEvent.click(screen.getByRole("button", { name: "异常优先" }));
    expect(names()).toEqual(["项目1", "项目3", "项目0", "项目2"]);
  });

  it("links to the Agent when there are no projects", () => {
    draw({ ...answer, projects: [] });
    expect(screen.getByRole("link", { name: "还没有项目，打开 Agent 开始接入" }).getAttribute("href")).toBe("/agent");
    expect(screen.getByRole("heading", { name: /全部项目/ }).textContent).toBe("全部项目 00");
  });

  it.each([
    ["an empty object", {}],
    ["lists that are not lists", { kpi: "x", projects: { a: 1 }, board: "b", activity: 3, alerts: null }],
    [
      "unknown statuses, severities and times",
      {
        ...answer,
        projects: [{ project: { id: "p" }, status: "burning" }, null],
        activity: [
          { kind: "deploy", at: "later" },
          { at: "2999-01-01T00:00:00Z", text: "未来" },
        ],
        alerts: [{ severity: "notice", title: "t", createdAt: "??" }],
        board: [{ type: "chart", id: "c", data: { breakdown: { from: 1, to: 2, step: 0 } } }, { type: "stat", id: "s", data: { value: Number.NaN } }, null],
      },
    ],
  ])("renders %s without throwing or showing broken values", (_, malformed) => {
    const { root } = draw(malformed);
    expect(screen.getByRole("heading", { name: /全部项目/ })).toBeTruthy();
    expect(root.textContent).not.toMatch(/undefined|NaN/);
  });

  it("names an alert of another severity 提示", () => {
    draw({ ...answer, alerts: [{ id: "1", severity: "info", title: "证书" }] });
    expect(screen.getByRole("link", { name: /证书.*全局 · 提示/ })).toBeTruthy();
  });

  it("shows the skeleton while loading and the error's message when the first read fails", async () => {
    status = 500;
    body = { error: "服务端出错" };
    draw();
    expect(screen.getByRole("status", { name: "正在加载总控台" })).toBeTruthy();
    expect(await screen.findByText("服务端出错")).toBeTruthy();
  });

  it("keeps the cockpit showing when a background refetch fails, and says so", async () => {
    const { client } = draw(answer);
    status = 502;
    body = { error: "网关超时" };
    await act(() => client.refetchQueries({ queryKey: ["overview"] }));
    expect(await screen.findByRole("alert")).toHaveProperty("textContent", "网关超时");
    expect(screen.getByRole("heading", { name: /全部项目/ }).textContent).toBe("全部项目 02");
  });
});
