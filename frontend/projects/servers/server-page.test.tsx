import { act, cleanup, fireEvent, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { stubServer } from "../../core/api/fetch-stub";
import { queryClient } from "../../core/query";
import ServerPage from "./ServerPage";
import { mountAt, serverRecord } from "./test-records";

const server = (over: Record<string, unknown> = {}) => serverRecord({ facts: { os: "Debian 12", cpus: 4, memMb: 7940 }, projectIds: ["p1"], ...over });
const project = (id: string, name: string, resources: unknown[] = []) => ({ id, name, status: "ok", openAlerts: 2, resources, collectors: [], topology: null });
const api = { id: "r-api", kind: "container", name: "api", serverId: "s1", container: "api", projectIds: ["p1"] };
const detail = (over: Record<string, unknown> = {}) => ({ server: server(), projects: [project("p1", "官网", [api])], samples: [], ...over });

const mount = (id = "s1") => mountAt(<ServerPage />, "/servers/" + encodeURIComponent(id), "/servers/:id");

beforeEach(() => {
  queryClient.clear();
  queryClient.setDefaultOptions({ queries: { retry: false, refetchOnWindowFocus: false } });
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const count = (calls: { method: string; path: string }[], key: string) => calls.filter((c) => `${c.method} ${c.path}` === key).length;

describe("server page", () => {
  it("shows the head facts, the projects and no filter for a single project", async () => {
    stubServer({ "GET /api/servers/s1": detail(), "POST /api/servers/s1/live": { status: 404, error: "not found" } });
    mount();
    expect(await screen.findByRole("heading", { level: 1, name: "hk-web-1" })).toBeTruthy();
    expect(screen.getByText("203.0.113.24 · Debian 12 · 4 核 · 7.8 GB")).toBeTruthy();
    expect(screen.queryByRole("combobox", { name: "筛选项目架构" })).toBeNull();
    const link = screen.getByRole("link", { name: /官网/ });
    expect(link.getAttribute("href")).toBe("/projects/p1");
    expect(link.textContent).toContain("1 个本机资源 · 2 条未处理告警");
    expect(screen.getByRole("button", { name: "添加健康采集" })).toBeTruthy();
    expect(screen.getByText("添加服务器健康采集后可查看资源用量、历史曲线和采集日志。")).toBeTruthy();
    expect(await screen.findByText("定时采集")).toBeTruthy();
  });

  it("filters the map by project when the server has several", async () => {
    const web = { ...api, id: "r-web", name: "web", container: "web", projectIds: ["p2"] };
    stubServer({
      "GET /api/servers/s1": detail({ projects: [project("p1", "官网", [api]), project("p2", "技能市场", [web])] }),
      "POST /api/servers/s1/live": { status: 404, error: "not found" },
      "GET /api/repository-links": [],
    });
    mount();
    const filter = (await screen.findByRole("combobox", { name: "筛选项目架构" })) as HTMLSelectElement;
    expect([...filter.options].map((o) => o.text)).toEqual(["全部项目", "官网", "技能市场"]);
    fireEvent.change(filter, { target: { value: "p2" } });
    expect(filter.value).toBe("p2");
  });

  it("says so when nothing of the projects runs on the server", async () => {
    stubServer({ "GET /api/servers/s1": detail({ projects: [] }), "POST /api/servers/s1/live": { status: 404, error: "not found" } });
    mount();
    expect(await screen.findByText("暂无架构节点。在项目的「链路与资源」中关联这台服务器后，这里会自动汇总。")).toBeTruthy();
    expect(screen.getByText("暂无关联项目")).toBeTruthy();
  });

  it("offers a retry when the answer holds no server", async () => {
    const stub = stubServer({ "GET /api/servers/s%2F9": { error: "x" }, "POST /api/servers/s%2F9/live": { status: 404, error: "not found" } });
    mount("s/9");
    fireEvent.click(await screen.findByRole("button", { name: "服务器详情读取失败，重试" }));
    await vi.waitFor(() => expect(count(stub.calls, "GET /api/servers/s%2F9")).toBe(2));
    expect(screen.getByRole("link", { name: "服务器" }).getAttribute("href")).toBe("/servers");
  });
});

describe("live polling", () => {
  const liveAnswer = (total: number, fresh: number, os: string) =>
    detail({ server: server({ facts: { os } }), live: { total, fresh, lastRun: new Date().toISOString() } });

  it("replaces the answer every 5 s and skips the page's own 30 s refetch while live", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const stub = stubServer({ "GET /api/servers/s1": detail() });
    stub.answer("POST /api/servers/s1/live", liveAnswer(2, 2, "Debian 12"));
    mount();
    expect(await screen.findByText("LIVE")).toBeTruthy();
    stub.answer("POST /api/servers/s1/live", liveAnswer(2, 1, "Debian 13"));
    await act(() => vi.advanceTimersByTimeAsync(5_000));
    expect(await screen.findByText("采样延迟")).toBeTruthy();
    // the live answer is what the page shows
    expect(screen.getByText("203.0.113.24 · Debian 13")).toBeTruthy();
    await act(() => vi.advanceTimersByTimeAsync(40_000));
    expect(count(stub.calls, "POST /api/servers/s1/live")).toBe(10);
    expect(count(stub.calls, "GET /api/servers/s1")).toBe(1);
  });

  it("falls back to 定时采集 on a 404 or another server's answer, pauses 30 s and refetches every 30 s", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const stub = stubServer({ "GET /api/servers/s1": detail(), "POST /api/servers/s1/live": { ...liveAnswer(1, 1, "x"), server: server({ id: "s2" }) } });
    mount();
    expect(await screen.findByText("定时采集")).toBeTruthy();
    expect(screen.getByText("定时采集").closest(".project-live")?.hasAttribute("data-live")).toBe(false);
    await act(() => vi.advanceTimersByTimeAsync(25_000));
    expect(count(stub.calls, "POST /api/servers/s1/live")).toBe(1);
    // the next call comes once the 30 s are over (at the 30 s or the 35 s tick)
    await act(() => vi.advanceTimersByTimeAsync(11_000));
    expect(count(stub.calls, "POST /api/servers/s1/live")).toBe(2);
    expect(count(stub.calls, "GET /api/servers/s1")).toBe(2);
    expect(within(document.body).queryByText("LIVE")).toBeNull();
  });

  it("reads 连接中断 on other failures, and stops while the page is hidden", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const stub = stubServer({ "GET /api/servers/s1": detail(), "POST /api/servers/s1/live": { status: 500, error: "boom" } });
    mount();
    expect(await screen.findByText("连接中断")).toBeTruthy();
    const hidden = vi.spyOn(document, "visibilityState", "get").mockReturnValue("hidden");
    act(() => void document.dispatchEvent(new Event("visibilitychange")));
    const before = count(stub.calls, "POST /api/servers/s1/live");
    await act(() => vi.advanceTimersByTimeAsync(20_000));
    expect(count(stub.calls, "POST /api/servers/s1/live")).toBe(before);
    hidden.mockReturnValue("visible");
    stub.answer("POST /api/servers/s1/live", liveAnswer(1, 1, "Debian 12"));
    act(() => void document.dispatchEvent(new Event("visibilitychange")));
    expect(await screen.findByText("LIVE")).toBeTruthy();
    expect(count(stub.calls, "POST /api/servers/s1/live")).toBe(before + 1);
  });
});
