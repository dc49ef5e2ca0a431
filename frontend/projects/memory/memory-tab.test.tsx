import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { stubServer } from "../../core/api/fetch-stub";
import { QueryProvider, queryClient, type ProjectAnswer } from "../../core/query";
import { confirmLeave, ToastHost } from "../../core/ui";
import { MemoryTab } from "./MemoryTab";

const answer = (memory: unknown, over: Record<string, unknown> = {}) =>
  ({
    summary: { project: { id: "p/1", memory, memorySources: [{ serverId: "hk", path: "/srv/AGENTS.md", loadedAt: "" }] } },
    ...over,
  }) as unknown as ProjectAnswer;

function mount(project: ProjectAnswer) {
  const onAgent = vi.fn();
  const tree = (p: ProjectAnswer) => (
    <QueryProvider>
      <ToastHost />
      <MemoryTab project={p} projectId="p/1" onAgent={onAgent} />
    </QueryProvider>
  );
  const view = render(tree(project));
  return { onAgent, rerender: (p: ProjectAnswer) => view.rerender(tree(p)) };
}

const editor = () => screen.getByLabelText("项目记忆") as HTMLTextAreaElement;

beforeEach(() => {
  queryClient.clear();
  queryClient.setDefaultOptions({ queries: { retry: false, refetchOnWindowFocus: false } });
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe("the memory panel", () => {
  it("guides an empty memory to the Agent, and shows a memory of source comments only as an empty handbook", async () => {
    stubServer();
    const { onAgent, rerender } = mount(answer(""));
    fireEvent.click(screen.getByRole("button", { name: "让 Agent 导入项目文档" }));
    expect(onAgent).toHaveBeenCalledOnce();
    rerender(answer("<!-- source: hk:/srv/AGENTS.md -->\n<!-- source: hk:/srv/README.md"));
    await waitFor(() => expect(document.querySelector(".md-body")).not.toBeNull());
    expect(document.querySelector(".md-body")!.textContent!.trim()).toBe("");
    expect(screen.queryByRole("button", { name: "让 Agent 导入项目文档" })).toBeNull();
    expect(screen.getByText("hk:/srv/AGENTS.md · 从未")).toBeTruthy();
  });

  it("edits the raw text, keeps it through a refresh, and asks before leaving with changes", async () => {
    const server = stubServer({ "GET /api/projects/p%2F1": answer("# 手册<!-- source:a -->"), "PATCH /api/projects/p%2F1": { ok: true } });
    const { rerender } = mount(answer("# 手册<!-- source:a -->"));
    fireEvent.click(screen.getByRole("button", { name: "编辑" }));
    expect(editor().value).toBe("# 手册<!-- source:a -->");
    expect(confirmLeave(() => false)).toBe(true);

    fireEvent.change(editor(), { target: { value: "# 手册\n新规则" } });
    rerender(answer("# 手册<!-- source:a -->", { collectors: [] }));
    expect(editor().value).toBe("# 手册\n新规则");
    const asked: string[] = [];
    expect(confirmLeave((q) => (asked.push(q), false))).toBe(false);
    expect(asked).toEqual(["项目记忆还有未保存的修改，确定离开？"]);

    fireEvent.click(screen.getByRole("button", { name: "保存" }));
    await screen.findByText("项目记忆已保存");
    expect(server.calls.find((c) => c.method === "PATCH")?.body).toEqual({ memory: "# 手册\n新规则" });
    expect(screen.queryByLabelText("项目记忆")).toBeNull();
    expect(confirmLeave(() => false)).toBe(true);
  });

  it("asks before overwriting a memory that changed on the server since editing began", async () => {
    const server = stubServer({ "GET /api/projects/p%2F1": answer("# 手册\n- Agent 追加"), "PATCH /api/projects/p%2F1": { ok: true } });
    const confirm = vi.spyOn(window, "confirm").mockReturnValue(false);
    mount(answer("# 手册"));
    fireEvent.click(screen.getByRole("button", { name: "编辑" }));
    fireEvent.change(editor(), { target: { value: "# 我的手册" } });
    fireEvent.click(screen.getByRole("button", { name: "保存" }));
    await waitFor(() => expect(confirm).toHaveBeenCalledWith(expect.stringContaining("保存会覆盖这些内容")));
    await waitFor(() => expect((screen.getByRole("button", { name: "保存" }) as HTMLButtonElement).disabled).toBe(false));
    expect(server.calls.filter((c) => c.method === "PATCH")).toEqual([]);
    expect(editor().value).toBe("# 我的手册");

    confirm.mockReturnValue(true);
    fireEvent.click(screen.getByRole("button", { name: "保存" }));
    await screen.findByText("项目记忆已保存");
    expect(server.calls.filter((c) => c.method === "PATCH").map((c) => c.body)).toEqual([{ memory: "# 我的手册" }]);
  });

  it("does not take its own save for a change on the server when editing again before the refresh lands", async () => {
    const server = stubServer({ "GET /api/projects/p%2F1": answer("旧"), "PATCH /api/projects/p%2F1": { ok: true } });
    const confirm = vi.spyOn(window, "confirm").mockReturnValue(false);
    mount(answer("旧"));
    fireEvent.click(screen.getByRole("button", { name: "编辑" }));
    fireEvent.change(editor(), { target: { value: "新" } });
    fireEvent.click(screen.getByRole("button", { name: "保存" }));
    await screen.findByText("项目记忆已保存");
    server.answer("GET /api/projects/p%2F1", answer("新"));
    fireEvent.click(screen.getByRole("button", { name: "编辑" }));
    expect(editor().value).toBe("新");
    fireEvent.change(editor(), { target: { value: "新二" } });
    fireEvent.click(screen.getByRole("button", { name: "保存" }));
    await waitFor(() => expect(server.calls.filter((c) => c.method === "PATCH").map((c) => c.body)).toEqual([{ memory: "新" }, { memory: "新二" }]));
    expect(confirm).not.toHaveBeenCalled();
  });

  it("keeps editing with the text when saving fails, and cancel restores the stored memory", async () => {
    stubServer({ "GET /api/projects/p%2F1": answer("旧"), "PATCH /api/projects/p%2F1": { status: 500, error: "写入失败" } });
    mount(answer("旧"));
    fireEvent.click(screen.getByRole("button", { name: "编辑" }));
    fireEvent.change(editor(), { target: { value: "新" } });
    fireEvent.click(screen.getByRole("button", { name: "保存" }));
    await screen.findByText("写入失败");
    expect(editor().value).toBe("新");
    fireEvent.click(screen.getByRole("button", { name: "取消" }));
    fireEvent.click(screen.getByRole("button", { name: "编辑" }));
    expect(editor().value).toBe("旧");
  });
});

describe("a hostile answer", () => {
  it("leaves out what is missing or of the wrong type, and shows raw HTML in the memory as text", async () => {
    stubServer();
    const { rerender } = mount(answer(42, { actions: "none", summary: { project: { memory: { a: 1 }, memorySources: "x" }, tasks24h: "x" } }));
    expect(screen.getByRole("button", { name: "让 Agent 导入项目文档" })).toBeTruthy();
    expect(screen.getByText(/Agent 会把记忆中的规则落实为带前置条件的动作/)).toBeTruthy();
    expect(document.body.textContent).not.toMatch(/undefined|NaN|\[object/);

    rerender(answer('<script>window.hacked = 1</script><img src=x onerror="window.hacked = 2"><!-- source: a -->\n\n**粗体**', { actions: [null, 3] }));
    await waitFor(() => expect(document.querySelector(".md-body strong")?.textContent).toBe("粗体"));
    expect(document.querySelector(".md-body script, .md-body img")).toBeNull();
    expect(document.querySelector(".md-body")!.textContent).toContain("<script>");
    expect((window as { hacked?: unknown }).hacked).toBeUndefined();
  });
});

describe("the actions panel", () => {
  it("explains the actions until there are some, then counts running and queued tasks for the guard", () => {
    stubServer();
    const { rerender } = mount(answer("x"));
    expect(screen.getByText(/Agent 会把记忆中的规则落实为带前置条件的动作/)).toBeTruthy();
    rerender(
      answer("x", {
        summary: { project: { id: "p/1", memory: "x" }, tasks24h: { running: 1, queued: 2 } },
        actions: [{ id: "a1", name: "重启", target: "hk", command: "docker restart w", guard: "no_running_tasks" }],
      }),
    );
    fireEvent.click(screen.getByRole("button", { name: "执行" }));
    expect(screen.getByText("当前有 3 个任务未结束，服务端会拒绝执行。")).toBeTruthy();
  });
});
