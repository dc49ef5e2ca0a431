import { QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { stubServer } from "../../core/api/fetch-stub";
import { queryClient } from "../../core/query";
import { BoardsPage } from "./BoardsPage";

const project = (id: string, name: string, metric: string) => ({
  summary: { project: { id, name } },
  collectors: [{ id: `${id}-c`, name: `${name}可用性` }],
  servers: [],
  board: [{ id: `${id}-w`, type: "stat", title: `${name}访问`, config: {} }],
  metrics: [metric],
});

const stored = {
  id: "b1",
  title: "官网看板",
  projectId: "p1",
  enabled: true,
  path: "/status#sb_" + "1a".repeat(24),
  origin: "javascript:alert(1)",
  widgetIds: ["p1-w", "gone"],
  collectorIds: ["p2-c"],
  tiles: [{ title: "延迟", metric: "api.ms", unit: "ms", type: "chart" }],
  design: { cards: { "p1-w": { color: "#f00" }, gone: { span: 2 }, "tile:api.ms": { code: "x" } }, order: ["charts"] },
};

function mount() {
  const server = stubServer({
    "GET /api/shared-boards": [stored],
    "GET /api/overview": { projects: [{ project: { id: "p1", name: "官网" } }, { project: { id: "p2", name: "文档" } }] },
    "GET /api/projects/p1": project("p1", "官网", "api.ms"),
    "GET /api/projects/p2": project("p2", "文档", "doc.req"),
    "POST /api/shared-boards": { ok: true },
  });
  render(
    <QueryClientProvider client={queryClient}>
      <BoardsPage />
    </QueryClientProvider>,
  );
  return server;
}

afterEach(() => {
  cleanup();
  queryClient.clear();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe("BoardsPage", () => {
  it("links a board on the server's address when its access address is not http(s), and asks before a new link", async () => {
    const server = mount();
    const view = await screen.findByRole("link", { name: "查看看板" });
    expect(view.getAttribute("href")).toBe("http://127.0.0.1:7241" + stored.path);
    const confirm = vi.spyOn(window, "confirm").mockReturnValue(false);
    fireEvent.click(screen.getByRole("button", { name: "更换链接" }));
    expect(confirm).toHaveBeenCalledWith("更换链接「官网看板」？原链接将失效。");
    expect(server.calls.filter((c) => c.method === "POST")).toEqual([]);
  });

  it("edits across source projects: chosen items stay, tiles list per project, the saved board is pruned", async () => {
    const server = mount();
    fireEvent.click(await screen.findByRole("button", { name: "编辑" }));
    await screen.findByRole("group", { name: "项目组件 · 近 24 小时" });
    expect(screen.getAllByRole("textbox", { name: "标题" }).map((i) => (i as HTMLInputElement).value)).toEqual(["延迟"]);

    // Picking from another project keeps what was chosen; its tiles are listed alone.
    fireEvent.change(screen.getByRole("combobox", { name: "选择数据来源" }), { target: { value: "p2" } });
    await screen.findByLabelText("文档访问");
    expect(screen.queryAllByRole("textbox", { name: "标题" })).toEqual([]);
    fireEvent.click(within(screen.getByRole("group", { name: "服务可用性 · 近 90 天" })).getByRole("button", { name: "清空" }));
    fireEvent.click(screen.getByLabelText("文档访问"));
    fireEvent.click(screen.getByRole("button", { name: "添加组件" }));
    fireEvent.change(screen.getByRole("combobox", { name: "指标" }), { target: { value: "doc.req" } });
    fireEvent.change(screen.getByRole("textbox", { name: "标题" }), { target: { value: "请求" } });
    // A second tile left without a title, then hidden by switching back: it is not saved.
    fireEvent.click(screen.getByRole("button", { name: "添加组件" }));
    fireEvent.change(screen.getByRole("combobox", { name: "选择数据来源" }), { target: { value: "p1" } });
    fireEvent.click(await screen.findByLabelText("官网访问"));
    // The stored access address is no web address: it must be cleared before saving.
    fireEvent.change(screen.getByPlaceholderText("默认使用服务端地址"), { target: { value: "" } });

    fireEvent.click(screen.getByRole("button", { name: "保存并分享" }));
    await screen.findByRole("link", { name: "查看看板" });
    const save = server.calls.find((c) => c.method === "POST")!.body as { op: string; board: Record<string, unknown> };
    expect(save.op).toBe("save");
    expect(save.board).toMatchObject({
      id: "b1",
      origin: "",
      widgetIds: ["gone", "p2-w"],
      collectorIds: [],
      tiles: [
        { title: "延迟", metric: "api.ms", unit: "ms", type: "chart" },
        { projectId: "p2", title: "请求", metric: "doc.req", unit: "", type: "chart" },
      ],
    });
    // The style of the widget no longer chosen is pruned; the other design keys stay as they were.
    expect(save.board.design).toEqual({ cards: { gone: { span: 2 }, "tile:api.ms": { code: "x" } }, order: ["charts"] });
  });

  it("refuses to save an access address that is not http or https, keeping the input", async () => {
    const server = mount();
    fireEvent.click(await screen.findByRole("button", { name: "编辑" }));
    const field = await screen.findByPlaceholderText("默认使用服务端地址");
    fireEvent.change(field, { target: { value: "javascript:alert(document.domain)" } });
    fireEvent.submit(field.closest("form")!);
    await screen.findByText("请填写以 http:// 或 https:// 开头的地址");
    expect((field as HTMLInputElement).value).toBe("javascript:alert(document.domain)");
    await waitFor(() => expect(server.calls.filter((c) => c.method === "POST")).toEqual([]));
  });
});
