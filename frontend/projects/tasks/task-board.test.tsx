import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { stubServer } from "../../core/api/fetch-stub";
import { QueryProvider, queryClient, type ProjectAnswer } from "../../core/query";
import { ProjectTasksTab } from "./ProjectTasksTab";
import { TaskBoard } from "./TaskBoard";

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const iso = (msAgo: number) => new Date(Date.now() - msAgo).toISOString();
const task = (id: string, over: Record<string, unknown> = {}) => ({
  id,
  externalId: "ext-" + id,
  name: "任务 " + id,
  group: "skill",
  status: "success",
  startedAt: iso(120_000),
  finishedAt: iso(60_000),
  updatedAt: iso(60_000),
  ...over,
});
const many = (n: number, over: Record<string, unknown> = {}) => Array.from({ length: n }, (_, i) => task("t" + i, over));
const cards = () => document.querySelectorAll(".task-card");
const strip = () => within(screen.getByRole("group", { name: "按任务状态筛选" }));

describe("task board", () => {
  it("shows 20 cards at a time and says how many remain", () => {
    render(<TaskBoard tasks={many(45)} />);
    expect(cards()).toHaveLength(20);
    fireEvent.click(screen.getByText("加载更多（还有 25 条）"));
    expect(cards()).toHaveLength(40);
    fireEvent.click(screen.getByText("加载更多（还有 5 条）"));
    expect(cards()).toHaveLength(45);
    expect(screen.queryByText(/加载更多/)).toBeNull();
  });

  it("filters by status from the strip, and pressing the chosen status again returns to all", () => {
    render(<TaskBoard tasks={[...many(3), task("x", { status: "failed" })]} />);
    expect(
      strip()
        .getAllByRole("button")
        .map((b) => b.textContent),
    ).toEqual(["全部任务4", "运行中0", "排队中0", "已完成3", "失败1", "已取消0"]);
    fireEvent.click(strip().getByRole("button", { name: /失败/ }));
    expect(cards()).toHaveLength(1);
    expect(strip().getByRole("button", { name: /失败/ }).getAttribute("aria-pressed")).toBe("true");
    fireEvent.click(strip().getByRole("button", { name: /失败/ }));
    expect(cards()).toHaveLength(4);
    expect(
      strip()
        .getByRole("button", { name: /全部任务/ })
        .getAttribute("aria-pressed"),
    ).toBe("true");
  });

  it("hides the group select for a single group, and clearing the filters keeps the order", () => {
    const { rerender } = render(<TaskBoard tasks={many(2)} />);
    expect(screen.queryByRole("combobox", { name: "任务分组" })).toBeNull();
    rerender(<TaskBoard tasks={[...many(2), task("r", { group: "report" })]} />);
    fireEvent.change(screen.getByRole("combobox", { name: "排序" }), { target: { value: "duration" } });
    fireEvent.change(screen.getByRole("combobox", { name: "任务分组" }), { target: { value: "report" } });
    fireEvent.change(screen.getByRole("searchbox", { name: "搜索任务" }), { target: { value: "nothing like it" } });
    expect(screen.getByText("没有符合条件的任务")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "清除筛选" }));
    expect(cards()).toHaveLength(3);
    expect((screen.getByRole("searchbox", { name: "搜索任务" }) as HTMLInputElement).value).toBe("");
    expect((screen.getByRole("combobox", { name: "排序" }) as HTMLSelectElement).value).toBe("duration");
  });

  it("shows the current record in the details and drops them once the task leaves the list", () => {
    const { rerender } = render(<TaskBoard tasks={[task("a", { message: "第一版" })]} />);
    fireEvent.click(cards()[0]);
    const dialog = () => screen.getByRole("dialog", { name: "任务详情" });
    expect(within(dialog()).getByText("第一版")).toBeTruthy();
    expect(within(dialog()).getByText("外部 ID")).toBeTruthy();
    rerender(<TaskBoard tasks={[task("a", { message: "第二版" })]} />);
    expect(within(dialog()).getByText("第二版")).toBeTruthy();
    rerender(<TaskBoard tasks={[task("b")]} />);
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("ticks every second while a task runs, else every 30 seconds", () => {
    vi.useFakeTimers();
    const every = vi.spyOn(window, "setInterval");
    const { rerender } = render(<TaskBoard tasks={[task("r", { status: "running", startedAt: iso(65_000), finishedAt: undefined })]} />);
    expect(every).toHaveBeenLastCalledWith(expect.any(Function), 1000);
    expect(document.querySelector(".task-duration")!.textContent).toBe("已运行 01:05");
    act(() => vi.advanceTimersByTime(1000));
    expect(document.querySelector(".task-duration")!.textContent).toBe("已运行 01:06");
    rerender(<TaskBoard tasks={[task("r")]} />);
    expect(every).toHaveBeenLastCalledWith(expect.any(Function), 30_000);
  });

  it("moves every running text at a tick: cards, open details, a start yet to come, an hour passed", () => {
    vi.useFakeTimers();
    const running = (id: string, startedMsAgo: number) =>
      task(id, { status: "running", startedAt: iso(startedMsAgo), finishedAt: undefined, updatedAt: iso(40_000) });
    render(<TaskBoard tasks={[running("a", 65_000), running("late", -2000), running("hour", 3_597_000)]} />);
    const card = (id: string) => [...cards()].find((c) => c.querySelector(".task-name")!.textContent === "任务 " + id) as HTMLElement;
    const duration = (el: HTMLElement) => el.querySelector(".task-duration")!.textContent;
    fireEvent.click(card("a"));
    const dialog = screen.getByRole("dialog", { name: "任务详情" });
    // a card, its open details, a task that starts in 2 s, one a few seconds short of an hour
    const durations = () => [duration(card("a")), duration(dialog), duration(card("late")), duration(card("hour"))];
    expect(durations()).toEqual(["已运行 01:05", "已运行 01:05", "耗时未记录", "已运行 59:57"]);
    expect(card("a").querySelector(".task-updated")!.textContent).toBe("刚刚更新");
    act(() => vi.advanceTimersByTime(5000));
    expect(durations()).toEqual(["已运行 01:10", "已运行 01:10", "已运行 00:03", "已运行 01:00:02"]);
    expect(card("a").querySelector(".task-updated")!.textContent).toBe("1 分钟前更新");
    // The duration's box is sized to its text, so the longer text is not cut off.
    expect(card("hour").querySelector<HTMLElement>(".task-duration b")!.style.width).toBe("8ch");
  });

  it("orders by duration by the second", () => {
    vi.useFakeTimers();
    const tasks = [
      task("done", { startedAt: iso(120_000), finishedAt: iso(60_000) }),
      task("run", { status: "running", startedAt: iso(50_000), finishedAt: undefined }),
    ];
    render(<TaskBoard tasks={tasks} />);
    fireEvent.change(screen.getByRole("combobox", { name: "排序" }), { target: { value: "duration" } });
    const names = () => [...cards()].map((c) => c.querySelector(".task-name")!.textContent);
    expect(names()).toEqual(["任务 done", "任务 run"]);
    act(() => vi.advanceTimersByTime(11_000));
    expect(names()).toEqual(["任务 run", "任务 done"]);
  });

  it("shows only the inert strip and the empty element without tasks", () => {
    render(<TaskBoard tasks={[]} empty={<p>空的</p>} actions={<button type="button">上报接口</button>} />);
    expect(screen.getByText("空的")).toBeTruthy();
    expect(
      strip()
        .getAllByRole("button")
        .every((b) => (b as HTMLButtonElement).disabled),
    ).toBe(true);
    expect(screen.queryByRole("searchbox")).toBeNull();
  });

  it("renders malformed records without throwing or showing undefined or NaN", () => {
    const hostile = [
      null,
      7,
      { id: 1, externalId: 42, name: null, status: "CRITICAL", progress: "40", message: { a: [1] }, updatedAt: 1_700_000_000 },
      { id: "p", status: "running", progress: Number.NaN, startedAt: "yesterday", updatedAt: "yesterday" },
      { id: "q", status: "running", progress: 150, message: "长".repeat(100_000), startedAt: iso(5000) },
      { id: "r", status: "failed", progress: -5, group: { g: 1 } },
    ];
    render(<TaskBoard tasks={hostile} />);
    expect(cards()).toHaveLength(6);
    expect(document.body.textContent).not.toMatch(/undefined|NaN|\[object/);
    expect(document.body.textContent).toContain('{"a":[1]}');
  });
});

const project = { summary: { project: { id: "p/1", ingestToken: "tvk_1" } }, ingestUrl: "https://x/api/ingest/p1" } as unknown as ProjectAnswer;

describe("project tasks tab", () => {
  beforeEach(() => {
    queryClient.clear();
    queryClient.setDefaultOptions({ queries: { retry: false, refetchOnWindowFocus: false } });
  });
  const mount = () =>
    render(
      <QueryProvider>
        <ProjectTasksTab project={project} />
      </QueryProvider>,
    );

  it("notes a full read of 200 tasks", async () => {
    const server = stubServer({ "GET /api/tasks?project=p%2F1&limit=200": many(200) });
    mount();
    expect(await screen.findByText("当前展示最近更新的 200 条任务")).toBeTruthy();
    expect(server.calls.map((c) => c.path)).toEqual(["/api/tasks?project=p%2F1&limit=200"]);
  });

  it("shows a failed read with a retry, and keeps the board of an earlier read", async () => {
    const server = stubServer({ "GET /api/tasks": { status: 502, error: "上游不可用" } });
    mount();
    expect((await screen.findByRole("alert")).textContent).toBe("读取任务失败，上游不可用重试");
    expect(screen.queryByRole("group", { name: "按任务状态筛选" })).toBeNull();
    server.answer("GET /api/tasks", many(2));
    fireEvent.click(screen.getByRole("button", { name: "重试" }));
    await waitFor(() => expect(cards()).toHaveLength(2));
    server.answer("GET /api/tasks", { status: 502, error: "上游不可用" });
    await act(() => queryClient.refetchQueries({ queryKey: ["tasks"] }));
    await screen.findByRole("alert");
    expect(cards()).toHaveLength(2);
  });

  it("reads nothing without a project id, which would ask for every project's tasks", async () => {
    const server = stubServer({ "GET /api/tasks": many(3) });
    render(
      <QueryProvider>
        <ProjectTasksTab project={{ summary: null } as unknown as ProjectAnswer} />
      </QueryProvider>,
    );
    await new Promise((r) => setTimeout(r, 20));
    expect(server.calls).toEqual([]);
    expect(screen.getByRole("status", { name: "正在加载业务任务" })).toBeTruthy();
  });

  it("offers the report interface from the empty board", async () => {
    stubServer({ "GET /api/tasks": [] });
    mount();
    fireEvent.click(await screen.findByRole("button", { name: "接入任务上报" }));
    const dialog = screen.getByRole("dialog", { name: "任务上报接口" });
    expect(dialog.querySelector("pre")!.textContent).toContain("'https://x/api/ingest/p1/tasks'");
    expect(dialog.querySelector("pre")!.textContent).toContain("$TERVALA_INGEST_TOKEN");
    expect(dialog.textContent).not.toContain("tvk_1");
  });
});
