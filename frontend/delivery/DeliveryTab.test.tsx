import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { MemoryRouter, Route, Routes, useLocation, useNavigate } from "react-router-dom";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { stubServer, type StubServer } from "../core/api/fetch-stub";
import { QueryProvider, queryClient, type ProjectAnswer } from "../core/query";
import { bindToastHost } from "../core/toast/notify";
import { DeliveryTab } from "./DeliveryTab";

const DESK = "/api/projects/p%2F1/delivery";
const PROMPT = "修复 api：连接池耗尽。仓库 https://u:tok@git.example.com/team/api.git";
const ticket = (id: string, over: Record<string, unknown> = {}) => ({
  id,
  at: "2027-01-03T09:00:00Z",
  title: "工单 " + id,
  evidence: "证据 " + id,
  severity: "critical",
  status: "open",
  prompt: PROMPT,
  resolution: "",
  repoId: "api",
  ...over,
});
const deskAnswer = (tickets = [ticket("T1")]) => ({
  repos: [{ id: "api", name: "skill-api", url: "https://u:tok@git.example.com/team/api.git", branch: "main", head: "9f3c2a17d4e8", watch: "yes" }],
  releases: [],
  tickets,
});
const project = { summary: { resources: [{ id: "res1", name: "API 服务" }] }, servers: [{ id: "srv1", name: "hk-1" }], alerts: [] } as unknown as ProjectAnswer;

let toasts: string[] = [];
let navigateTo: (to: string) => void = () => undefined;

function Probe() {
  const location = useLocation();
  navigateTo = useNavigate();
  return <output data-testid="address">{location.pathname + location.search}</output>;
}

function mount(path: string) {
  return render(
    <QueryProvider>
      <MemoryRouter initialEntries={[path]} future={{ v7_startTransition: true, v7_relativeSplatPath: true }}>
        <Routes>
          <Route
            path="/projects/:id/delivery"
            element={
              <>
                <DeliveryTab projectId="p/1" project={project} />
                <Probe />
              </>
            }
          />
        </Routes>
      </MemoryRouter>
    </QueryProvider>,
  );
}

const address = () => screen.getByTestId("address").textContent;
const dialog = () => screen.getByRole("dialog");
const posts = (server: StubServer) => server.calls.filter((c) => c.method === "POST").map((c) => c.body);

let unbindToasts = () => undefined as void;
beforeEach(() => {
  queryClient.clear();
  queryClient.setDefaultOptions({ queries: { retry: false, refetchOnWindowFocus: false } });
  toasts = [];
  unbindToasts = bindToastHost((text, kind) => toasts.push(`${kind}:${text}`));
});
afterEach(() => {
  unbindToasts();
  cleanup();
  vi.unstubAllGlobals();
});

describe("the ticket named by the address", () => {
  it("an unknown ticket says so with save disabled; closing removes the parameter and keeps the rest", async () => {
    stubServer({ ["GET " + DESK]: deskAnswer() });
    mount("/projects/p%2F1/delivery?range=7d&ticket=T9");
    await screen.findByText("未找到这个工单。");
    expect(within(dialog()).getByRole("button", { name: "保存进度" })).toHaveProperty("disabled", true);
    fireEvent.click(within(dialog().querySelector("footer")!).getByRole("button", { name: "关闭" }));
    await waitFor(() => expect(address()).toBe("/projects/p%2F1/delivery?range=7d"));
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("opens again when the parameter changes on the open page, and fills the form of a ticket that arrives later", async () => {
    const server = stubServer({ ["GET " + DESK]: deskAnswer() });
    mount("/projects/p%2F1/delivery");
    await screen.findByText("工单 T1");
    expect(screen.queryByRole("dialog")).toBeNull();
    // the Agent has just filed T2: the desk read so far does not have it
    act(() => navigateTo("/projects/p%2F1/delivery?ticket=T2"));
    await screen.findByText("未找到这个工单。");
    server.answer("GET " + DESK, deskAnswer([ticket("T2", { status: "working", resolution: "已定位到连接池配置" }), ticket("T1")]));
    await act(() => queryClient.refetchQueries());
    const form = within(dialog());
    await form.findByRole("heading", { name: "工单 T2" });
    expect(form.getByLabelText<HTMLSelectElement>("处理状态").value).toBe("working");
    expect(form.getByLabelText<HTMLTextAreaElement>("进度与验证结果").value).toBe("已定位到连接池配置");
    // the prompt shows without the address's credentials
    expect(dialog().querySelector("pre")!.textContent).toBe("修复 api：连接池耗尽。仓库 https://git.example.com/team/api.git");
  });
});

describe("saving", () => {
  it("a save whose refetch fails is still a save: closed, 已保存, no error", async () => {
    const server = stubServer({ ["GET " + DESK]: deskAnswer(), ["POST " + DESK]: { ok: true } });
    mount("/projects/p%2F1/delivery?ticket=T1");
    const form = within(await screen.findByRole("dialog"));
    fireEvent.change(form.getByLabelText("处理状态"), { target: { value: "verifying" } });
    fireEvent.change(form.getByLabelText("进度与验证结果"), { target: { value: "v1.8.3 待上线验证" } });
    server.answer("GET " + DESK, { status: 502, error: "网关超时" });
    fireEvent.click(form.getByRole("button", { name: "保存进度" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(toasts).toEqual(["info:已保存"]);
    expect(posts(server)).toEqual([{ op: "update", id: "T1", ticket: { status: "verifying", resolution: "v1.8.3 待上线验证" } }]);
    // the parameter goes by a history replace that may land a moment after the dialog
    await waitFor(() => expect(address()).toBe("/projects/p%2F1/delivery"));
    // the desk keeps what it had and says the read failed
    expect(screen.getByText("工单 T1")).toBeTruthy();
    expect((await screen.findByText("网关超时")).className).toContain("notice error");
  });

  it("a refused save keeps the dialog and what was typed", async () => {
    stubServer({ ["GET " + DESK]: deskAnswer(), ["POST " + DESK]: { status: 400, error: "请填写验证结果" } });
    mount("/projects/p%2F1/delivery?ticket=T1");
    const form = within(await screen.findByRole("dialog"));
    fireEvent.change(form.getByLabelText("处理状态"), { target: { value: "resolved" } });
    fireEvent.click(form.getByRole("button", { name: "保存进度" }));
    await waitFor(() => expect(toasts).toEqual(["error:请填写验证结果"]));
    expect(form.getByLabelText<HTMLSelectElement>("处理状态").value).toBe("resolved");
    expect(form.getByRole("button", { name: "保存进度" })).toHaveProperty("disabled", false);
  });

  it("an edited link shows and sends its address without credentials and watch as a boolean; unlinking goes through its own dialog", async () => {
    const server = stubServer({ ["GET " + DESK]: deskAnswer(), ["POST " + DESK]: { ok: true } });
    mount("/projects/p%2F1/delivery");
    fireEvent.click(await screen.findByRole("button", { name: "编辑 skill-api" }));
    const form = within(dialog());
    expect(form.getByLabelText<HTMLInputElement>("Git 仓库地址").value).toBe("https://git.example.com/team/api.git");
    expect(screen.getByText("https://git.example.com/team/api.git", { selector: ".delivery-address" })).toBeTruthy();
    fireEvent.change(form.getByLabelText("源码所在服务器"), { target: { value: "srv1" } });
    fireEvent.click(form.getByRole("button", { name: "保存关联" }));
    await waitFor(() => expect(toasts).toEqual(["info:已保存"]));
    expect(posts(server)[0]).toEqual({
      op: "bind",
      id: "api",
      repo: {
        id: "api",
        name: "skill-api",
        resourceId: "",
        url: "https://git.example.com/team/api.git",
        branch: "main",
        serverId: "srv1",
        directory: "",
        watch: false,
      },
    });

    fireEvent.click(screen.getByRole("button", { name: "编辑 skill-api" }));
    fireEvent.click(within(dialog()).getByRole("button", { name: "解除关联" }));
    expect(within(dialog()).getByRole("heading", { name: "解除仓库关联" })).toBeTruthy();
    expect(dialog().textContent).toContain("解除「skill-api」的关联并停止检查。");
    fireEvent.click(within(dialog()).getByRole("button", { name: "确认解除" }));
    await waitFor(() => expect(posts(server)).toHaveLength(2));
    expect(posts(server)[1]).toEqual({ op: "unbind", id: "api" });
  });
});

describe("the ticket list", () => {
  it("a hostile desk renders what it can, without undefined or NaN, and its source link only for web addresses", async () => {
    stubServer({
      ["GET " + DESK]: {
        repos: [
          { id: "r1", name: 7, url: "javascript:alert(1)", head: { sha: 1 }, error: null },
          { id: "r2", name: "web", url: "ssh://git@h:22/x", headBranch: ["main"] },
          "repo",
        ],
        releases: [{ repoId: "r2", status: "success", sha: 12345678901, version: null, at: "never" }],
        tickets: [{ id: 3, title: null, at: "yesterday", severity: 5, status: { x: 1 }, evidence: ["a"], prompt: { text: "x" }, repoId: "r1" }, null],
      },
    });
    mount("/projects/p%2F1/delivery");
    await screen.findByText("故障工单");
    const text = document.body.textContent ?? "";
    expect(text).not.toMatch(/undefined|NaN|\[object/);
    expect(screen.getAllByRole("link", { name: "查看源码 ↗" }).map((a) => a.getAttribute("href"))).toEqual(["https://h/x"]);
    expect(text).toContain("分支待确认");
    expect(text).toContain("最近确认上线 12345678");
    expect(screen.getByRole("button", { name: "3" })).toBeTruthy(); // a ticket without a title is named by its id
    expect(screen.getByRole("button", { name: "复制给 Codex" })).toHaveProperty("disabled", true);
  });

  it("shows 6, then 10 more per press; the button goes when all show", async () => {
    stubServer({ ["GET " + DESK]: deskAnswer(Array.from({ length: 17 }, (_, i) => ticket("T" + i))) });
    mount("/projects/p%2F1/delivery");
    await screen.findByText("工单 T0");
    const count = () => screen.getAllByRole("button", { name: "查看详情" }).length;
    expect(count()).toBe(6);
    fireEvent.click(screen.getByRole("button", { name: "显示更多工单" }));
    expect(count()).toBe(16);
    fireEvent.click(screen.getByRole("button", { name: "显示更多工单" }));
    expect(count()).toBe(17);
    expect(screen.queryByRole("button", { name: "显示更多工单" })).toBeNull();
  });
});
