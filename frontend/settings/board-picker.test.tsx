import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { stubServer } from "../core/api/fetch-stub";
import { BoardPicker } from "./BoardPicker";

// The picker's states as the reads go: loading, a board without widgets, a failed read, the
// widget choice reset by a board change, and the editor opened with the board's project.

const OVERVIEW = {
  projects: [{ project: { id: "p/1", name: "站点" } }, { project: { id: "p2", name: "空项目" } }],
  board: [{ id: "h1", title: "首页流量" }],
};
const P1 = {
  summary: { project: { id: "p/1" } },
  board: [
    { id: "w1", title: "CPU" },
    { id: "w2", title: "磁盘", updatedAt: "t" },
  ],
};

function show() {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <BoardPicker />
    </QueryClientProvider>,
  );
}

/** Holds back the answers to paths starting with `prefix` until the returned function is called. */
function holdBack(prefix: string): () => void {
  const through = globalThis.fetch;
  let release = () => {};
  const gate = new Promise<void>((resolve) => (release = resolve));
  vi.stubGlobal("fetch", async (url: string, init?: RequestInit) => {
    if (new URL(url).pathname.startsWith(prefix)) await gate;
    return through(url, init);
  });
  return release;
}

const boardSelect = () => screen.getByLabelText<HTMLSelectElement>("选择看板");
const widgetSelect = () => screen.getByLabelText<HTMLSelectElement>("选择组件");
const entries = (select: HTMLSelectElement) => [...select.options].map((o) => o.textContent);
const customise = () => screen.getByRole<HTMLButtonElement>("button", { name: "自定义组件" });

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe("the board picker", () => {
  it("reads 加载中… while the overview loads, then offers home and the projects with the home widgets", async () => {
    stubServer({ "GET /api/overview": OVERVIEW });
    const release = holdBack("/api/overview");
    show();
    expect(entries(widgetSelect())).toEqual(["加载中…"]);
    expect(customise().disabled).toBe(true);
    release();
    await waitFor(() => expect(entries(widgetSelect())).toEqual(["首页流量"]));
    expect(entries(boardSelect())).toEqual(["首页总控台", "站点", "空项目"]);
    expect(customise().disabled).toBe(false);
  });

  it("reads the chosen project's board with its id encoded, and 暂无组件 for a board without widgets", async () => {
    const server = stubServer({ "GET /api/overview": OVERVIEW, "GET /api/projects/p%2F1": P1, "GET /api/projects/p2": { board: "none" } });
    const release = holdBack("/api/projects/");
    show();
    await waitFor(() => expect(entries(boardSelect())).toHaveLength(3));
    fireEvent.change(boardSelect(), { target: { value: "p2" } });
    expect(entries(widgetSelect())).toEqual(["加载中…"]);
    release();
    await waitFor(() => expect(entries(widgetSelect())).toEqual(["暂无组件"]));
    expect(customise().disabled).toBe(true);
    fireEvent.change(boardSelect(), { target: { value: "p/1" } });
    await waitFor(() => expect(entries(widgetSelect())).toEqual(["CPU", "磁盘"]));
    expect(server.calls.map((c) => c.path)).toContain("/api/projects/p%2F1?range=24h");
  });

  it("starts again from the first widget when the board changes", async () => {
    stubServer({ "GET /api/overview": OVERVIEW, "GET /api/projects/p%2F1": P1 });
    show();
    await waitFor(() => expect(entries(boardSelect())).toHaveLength(3));
    fireEvent.change(boardSelect(), { target: { value: "p/1" } });
    await waitFor(() => expect(widgetSelect().value).toBe("w1"));
    fireEvent.change(widgetSelect(), { target: { value: "w2" } });
    expect(widgetSelect().value).toBe("w2");
    fireEvent.change(boardSelect(), { target: { value: "" } });
    expect(widgetSelect().value).toBe("h1");
    fireEvent.change(boardSelect(), { target: { value: "p/1" } });
    expect(widgetSelect().value).toBe("w1");

    fireEvent.change(widgetSelect(), { target: { value: "w2" } });
    fireEvent.click(customise());
    expect(screen.getByRole("dialog").textContent).toContain("自定义组件 · 磁盘");
  });

  it("shows a failed board read inline and still offers to add a widget", async () => {
    stubServer({ "GET /api/overview": { status: 500, error: "总览读取失败" } });
    show();
    await waitFor(() => expect(screen.getByText("总览读取失败").className).toBe("notice error"));
    expect(entries(widgetSelect())).toEqual(["暂无组件"]);
    fireEvent.click(screen.getByRole("button", { name: "添加组件" }));
    expect(screen.getByRole("dialog").textContent).toContain("添加图表组件");
  });
});
