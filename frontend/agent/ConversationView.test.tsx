import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { StrictMode } from "react";
import { MemoryRouter } from "react-router-dom";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { ConversationDeps } from "./conversation";
import { ConversationView } from "./ConversationView";

afterEach(() => {
  cleanup();
  Reflect.deleteProperty(window, "matchMedia");
});

/** The view over a fake server: the list, one session's read, and every POST recorded. */
function mount({ projectName = "", coarse = false, model = "gpt-ops", items = [] as unknown[], sessions = [] as unknown[], startNew = false } = {}) {
  window.matchMedia = ((query: string) => ({
    matches: coarse && query === "(pointer: coarse)",
    addEventListener: () => undefined,
    removeEventListener: () => undefined,
  })) as unknown as typeof window.matchMedia;
  const posts: [string, unknown][] = [];
  const deps: ConversationDeps = {
    requests: {
      get: async (path) => (path.startsWith("/api/agent/sessions?") ? sessions : { session: { title: "会话", items }, busy: false, hasMore: false }),
      post: async (path, body) => {
        posts.push([path, body]);
        return path === "/api/agent/sessions" ? { id: "new" } : { ok: true };
      },
      patch: async () => ({ ok: true }),
      delete: async () => ({ ok: true }),
    },
    subscribe: () => () => undefined,
    frame: { request: (fn) => setTimeout(fn, 0) as unknown as number, cancel: (h) => clearTimeout(h) },
    timers: { set: (fn, ms) => setTimeout(fn, ms), clear: (h) => clearTimeout(h as number) },
    storage: null,
    connectionId: () => "c",
    notify: vi.fn(),
    refresh: () => undefined,
    visibility: { visible: () => true, listen: () => () => undefined },
  };
  // the answers of the settings and status reads, held as fresh so that nothing is read
  const client = new QueryClient({ defaultOptions: { queries: { retry: false, staleTime: Infinity } } });
  client.setQueryData(["settings"], { model });
  client.setQueryData(["agent-status"], { engine: "builtin" });
  render(
    <QueryClientProvider client={client}>
      <MemoryRouter>
        {/* Strict mode runs effects twice, as a remount would: a start as new must still create one session. */}
        <StrictMode>
          <ConversationView projectId={projectName ? "p1" : ""} projectName={projectName} startNew={startNew} deps={deps} />
        </StrictMode>
      </MemoryRouter>
    </QueryClientProvider>,
  );
  return { posts };
}

const settle = () => act(() => new Promise((r) => setTimeout(r, 10)));
const composer = () => screen.getByRole("textbox", { name: "发送给 Agent" });

describe("the conversation view", () => {
  it("a conversation started as new creates one session, once, beside the listed ones", async () => {
    const { posts } = mount({ startNew: true, sessions: [{ id: "s1", title: "磁盘排查" }] });
    await settle();
    expect(posts).toEqual([["/api/agent/sessions", { projectId: "" }]]);
  });

  it("welcomes with the project's chips; a chip sends its prompt and leaves the draft", async () => {
    const { posts } = mount({ projectName: "商城" });
    await settle();
    expect(within(document.querySelector(".transcript") as HTMLElement).getByRole("heading", { name: "商城" })).toBeTruthy();
    expect(screen.getByText("还没有历史会话")).toBeTruthy();
    expect(screen.getByText("项目会话 · 内置引擎")).toBeTruthy();
    fireEvent.change(composer(), { target: { value: "我的草稿" } });
    fireEvent.click(screen.getByRole("button", { name: "分析近 24 小时流量" }));
    await settle();
    expect(posts).toEqual([
      ["/api/agent/sessions", { projectId: "p1" }],
      ["/api/agent/sessions/new/prompt", { text: "分析近 24 小时流量" }],
    ]);
    expect((composer() as HTMLTextAreaElement).value).toBe("我的草稿");
  });

  it.each<[string, boolean, Partial<KeyboardEventInit>, boolean]>([
    ["Enter sends", false, {}, true],
    ["Shift+Enter does not", false, { shiftKey: true }, false],
    ["Enter during composition does not", false, { isComposing: true }, false],
    ["Enter on a touch screen does not", true, {}, false],
  ])("%s", async (_name, coarse, init, sends) => {
    const { posts } = mount({ coarse });
    await settle();
    fireEvent.change(composer(), { target: { value: "磁盘" } });
    fireEvent.keyDown(composer(), { key: "Enter", ...init });
    await settle();
    expect(posts.some(([path]) => path.endsWith("/prompt"))).toBe(sends);
  });

  it("re-edit puts a prompt back into the composer; expired questions read as expired; no model links to the settings", async () => {
    mount({
      model: "",
      sessions: [{ id: "s1", projectId: "", title: "旧会话", updatedAt: "2026-01-01T00:00:00Z" }],
      items: [
        { id: "u", role: "user", text: "重启网关？" },
        { id: "q", role: "ask", ask: { requestId: "q", title: "确认重启", kind: "confirm", answered: false, questions: [] } },
        { id: "f", role: "form", form: { requestId: "f", title: "凭据", fields: [], submitted: false } },
        { id: "x", role: "mystery", text: "不画" },
      ],
    });
    await settle();
    const transcript = document.querySelector(".transcript") as HTMLElement;
    expect(within(transcript).getByText("确认请求已过期，未执行")).toBeTruthy();
    expect(within(transcript).getByText("表单已过期")).toBeTruthy();
    expect(within(transcript).queryByText("不画")).toBeNull();
    fireEvent.click(within(transcript).getByRole("button", { name: "重新编辑" }));
    expect((composer() as HTMLTextAreaElement).value).toBe("重启网关？");
    expect(document.activeElement).toBe(composer());
    expect(screen.getByRole("link", { name: "配置模型以开始对话 →" }).getAttribute("href")).toBe("/settings");
  });
});
