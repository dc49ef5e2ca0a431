import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { MemoryRouter, Route, Routes, useLocation } from "react-router-dom";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { stubServer } from "../../core/api/fetch-stub";
import { QueryProvider, queryClient, type ProjectAnswer } from "../../core/query";
import { ToastHost } from "../../core/ui";
import AlertCentrePage from "./AlertCentrePage";
import { ProjectAlertsTab } from "./ProjectAlertsTab";

const ISO = new Date(Date.now() - 120_000).toISOString();
const alert = (over: Record<string, unknown>) => ({
  id: "a1",
  projectId: "p1",
  title: "接口超时",
  message: "连续超时",
  status: "firing",
  severity: "critical",
  count: 1,
  createdAt: ISO,
  updatedAt: ISO,
  ...over,
});

function DraftProbe() {
  const { pathname, state } = useLocation();
  return <p data-testid="agent">{pathname + " " + String((state as { draft?: unknown } | null)?.draft)}</p>;
}

function mount(page: React.ReactNode) {
  return render(
    <QueryProvider>
      <ToastHost />
      <MemoryRouter initialEntries={["/here"]} future={{ v7_startTransition: true, v7_relativeSplatPath: true }}>
        <Routes>
          <Route path="/here" element={page} />
          <Route path="/projects/:id/agent" element={<DraftProbe />} />
        </Routes>
      </MemoryRouter>
    </QueryProvider>,
  );
}

beforeEach(() => {
  queryClient.clear();
  queryClient.setDefaultOptions({ queries: { retry: false, refetchOnWindowFocus: false } });
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const rows = () => screen.getAllByRole("listitem").filter((li) => li.classList.contains("alert-row"));

describe("alert centre", () => {
  it("names the project, counts rounds, and asks for every status on 全部", async () => {
    const server = stubServer({
      "GET /api/overview": { projects: [{ project: { id: "p1", name: "官网" } }] },
      "GET /api/alerts?status=open": [
        alert({ count: 4, failedProbes: [1, 2, 3], deliveries: [{ at: ISO, channel: "短信", status: "accepted", messageId: "m-1" }] }),
        alert({ id: "a2", projectId: "p9", count: 3, status: "acked" }),
      ],
      "GET /api/alerts?status=": [alert({ id: "a3", status: "resolved" })],
    });
    mount(<AlertCentrePage />);
    await waitFor(() => expect(rows()).toHaveLength(2));
    const [first, second] = rows();
    expect(first.querySelector(".alert-line")!.textContent).toBe("官网 · 接口超时连续 4 轮");
    expect(second.querySelector(".alert-line")!.textContent).toBe("p9 · 接口超时×3");
    expect(within(first).getByRole("link", { name: "官网" }).getAttribute("href")).toBe("/projects/p1");
    expect(first.querySelector("summary")!.textContent).toBe("首次检测和 2 次重试均失败 · 通知记录");
    expect(first.textContent).toContain("短信送达状态请凭消息 ID 在服务商后台查询。");
    expect(
      within(first)
        .getAllByRole("button")
        .map((b) => b.textContent),
    ).toEqual(["确认", "关闭"]);
    expect(
      within(second)
        .getAllByRole("button")
        .map((b) => b.textContent),
    ).toEqual(["关闭"]);

    fireEvent.click(screen.getByRole("tab", { name: "全部" }));
    await waitFor(() => expect(rows()).toHaveLength(1));
    expect(server.calls.map((c) => c.path)).toContain("/api/alerts?status=");
    expect(within(rows()[0]).queryAllByRole("button")).toEqual([]);
    expect(rows()[0].querySelector("details")).toBeNull();
  });

  it("keeps an open delivery record with its alert when a refetch reorders the list", async () => {
    const withRecord = (id: string) => alert({ id, title: id, failedProbes: [1] });
    const server = stubServer({ "GET /api/overview": {}, "GET /api/alerts?status=open": [withRecord("a1"), withRecord("a2")] });
    mount(<AlertCentrePage />);
    await waitFor(() => expect(rows()).toHaveLength(2));
    rows()[1].querySelector("details")!.open = true;

    server.answer("GET /api/alerts?status=open", [withRecord("a2"), withRecord("a3"), withRecord("a1")]);
    await act(() => queryClient.invalidateQueries({ queryKey: ["alerts"] }));
    await waitFor(() => expect(rows()).toHaveLength(3));
    expect(rows().map((r) => [r.querySelector(".alert-title")!.textContent, r.querySelector("details")!.open])).toEqual([
      ["a2", true],
      ["a3", false],
      ["a1", false],
    ]);
  });

  it("acknowledges through the encoded id, shows a failure's message and refreshes anyway", async () => {
    const server = stubServer({
      "GET /api/overview": {},
      "GET /api/alerts?status=open": [alert({ id: "a/1 x" })],
      "POST /api/alerts/a%2F1%20x/ack": { status: 409, error: "告警已关闭" },
      "POST /api/alerts/a%2F1%20x/resolve": { ok: true },
    });
    mount(<AlertCentrePage />);
    fireEvent.click(await screen.findByRole("button", { name: "确认" }));
    expect(await screen.findByText("告警已关闭")).toBeTruthy();
    await waitFor(() => expect(server.calls.filter((c) => c.path === "/api/alerts?status=open")).toHaveLength(2));

    fireEvent.click(screen.getByRole("button", { name: "关闭" }));
    await waitFor(() => expect(server.calls.filter((c) => c.path === "/api/alerts?status=open")).toHaveLength(3));
    expect(server.calls.filter((c) => c.method === "POST").map((c) => [c.path, c.body])).toEqual([
      ["/api/alerts/a%2F1%20x/ack", {}],
      ["/api/alerts/a%2F1%20x/resolve", {}],
    ]);
  });

  it.each([
    ["the open tab", [], "没有未处理的告警"],
    ["a failed read", { status: 500, error: "数据库不可用" }, "数据库不可用"],
    ["an answer that is not a list", { alerts: [] }, "没有未处理的告警"],
  ])("shows %s", async (_name, answer, text) => {
    stubServer({ "GET /api/overview": {}, "GET /api/alerts?status=open": answer });
    mount(<AlertCentrePage />);
    expect(await screen.findByText(text)).toBeTruthy();
  });
});

const project = (over: Record<string, unknown>) =>
  ({ summary: { project: { id: "p 1", name: "网关" } }, alerts: [], rules: [], ...over }) as unknown as ProjectAnswer;

describe("project alerts tab", () => {
  it("hands an alert to the project's Agent with the investigation draft", () => {
    stubServer();
    mount(<ProjectAlertsTab project={project({ alerts: [alert({ id: "a9", title: "磁盘满", count: 4, failedProbes: [1] })] })} />);
    expect(document.querySelector(".alert-line")!.textContent).toBe("磁盘满×4");
    fireEvent.click(screen.getByRole("link", { name: "让 Agent 排查" }));
    expect(screen.getByTestId("agent").textContent).toBe(
      "/projects/p%201/agent 请只读排查告警 a9（磁盘满），核实关联仓库和故障时的版本，生成一份可交给 Codex 的工单。不要修改或重启生产服务。",
    );
  });

  it("deletes a rule only once the user agrees, naming it", async () => {
    const server = stubServer({ "DELETE /api/rules/r%2F1": { ok: true } });
    const confirm = vi.spyOn(window, "confirm").mockReturnValueOnce(false).mockReturnValueOnce(true);
    const rules = [{ id: "r/1", name: "磁盘", metric: "disk", op: ">", threshold: 85, for: 2, severity: "critical" }];
    mount(<ProjectAlertsTab project={project({ rules })} />);
    expect(screen.getByText("阈值规则")).toBeTruthy();
    expect(screen.getByText("disk > 85 · 连续 2 次")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "删除规则" }));
    expect(server.calls).toEqual([]);
    fireEvent.click(screen.getByRole("button", { name: "删除规则" }));
    await waitFor(() => expect(server.calls.map((c) => c.method + " " + c.path)).toEqual(["DELETE /api/rules/r%2F1"]));
    expect(confirm).toHaveBeenCalledWith("删除阈值规则「磁盘」？");
  });

  it("renders malformed records without throwing or showing undefined or NaN", () => {
    stubServer();
    const alerts = [
      null,
      alert({ count: "3", severity: "CRITICAL", status: "silenced", failedProbes: [9e15, "x"], createdAt: "yesterday" }),
      alert({ id: 5, title: { a: 1 }, count: -1, deliveries: "none", message: "长".repeat(100_000) }),
    ];
    const rules = [{ id: 1, name: null, for: "2", threshold: Number.NaN }, "rule"];
    mount(<ProjectAlertsTab project={project({ alerts, rules, summary: null })} />);
    const text = document.body.textContent!;
    expect(text).not.toMatch(/undefined|NaN|\[object/);
    expect(screen.getAllByRole("button", { name: "关闭" })).toHaveLength(3);
    expect(screen.getAllByRole("button", { name: "删除规则" })).toHaveLength(2);
  });

  it("says so when the project has no alerts, and shows no rules section without rules", () => {
    stubServer();
    mount(<ProjectAlertsTab project={project({ alerts: undefined, rules: "x" })} />);
    expect(screen.getByText(/^没有告警记录。/)).toBeTruthy();
    expect(screen.queryByText("阈值规则")).toBeNull();
  });
});
