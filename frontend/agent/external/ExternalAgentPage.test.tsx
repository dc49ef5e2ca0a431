// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { MemoryRouter } from "react-router-dom";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { stubServer, type StubServer } from "../../core/api/fetch-stub";
import { activeConnection } from "../../core/connections";
import { QueryProvider, queryClient } from "../../core/query";
import { bindToastHost } from "../../core/toast/notify";
import ExternalAgentPage from "./ExternalAgentPage";

const KEYS = "/api/external-agent/keys";
const TOKEN = "tvsk_live_9f8e7d6c5b4a";
const inDays = (days: number) => Math.floor(Date.now() / 1000) + days * 86_400;
const listing = (ids = ["k1", "k2"]) => ({
  keys: ids.map((id, i) => ({ id, name: "Agent " + id, scope: i === 0 ? "ops" : "panel", expiresAt: inDays(10 + i), credentials: i === 0 ? ["c1"] : [] })),
  credentials: [{ id: "c1", name: "商城 · 项目上报" }],
});

let toasts: string[] = [];
let unbind = () => undefined as void;
beforeEach(() => {
  queryClient.clear();
  queryClient.setDefaultOptions({ queries: { retry: false, refetchOnWindowFocus: false } });
  toasts = [];
  unbind = bindToastHost((text, kind) => toasts.push(`${kind}:${text}`));
});
afterEach(() => {
  unbind();
  cleanup();
  vi.unstubAllGlobals();
});

const mount = () =>
  render(
    <QueryProvider>
      <MemoryRouter future={{ v7_startTransition: true, v7_relativeSplatPath: true }}>
        <ExternalAgentPage />
      </MemoryRouter>
    </QueryProvider>,
  );

const choiceKey = () => "tv.external-choice." + activeConnection()!.id;
const heading = () => screen.getByRole("region", { name: "密钥详情" }).querySelector("h2")?.textContent;
const skField = () => screen.getByLabelText("Agent SK") as HTMLInputElement;
const reads = (server: StubServer) => server.calls.filter((c) => c.method === "GET" && c.path === KEYS).length;
/** Everything the page could have kept: storage, the address, the query and mutation caches. */
const kept = () =>
  JSON.stringify([
    { ...localStorage },
    { ...sessionStorage },
    location.href,
    queryClient
      .getQueryCache()
      .getAll()
      .map((q) => [q.queryKey, q.state.data]),
    queryClient
      .getMutationCache()
      .getAll()
      .map((m) => m.state.data),
  ]);

describe("order and choice", () => {
  it("shows the newest first and falls back to it without writing the fall-back", async () => {
    stubServer({ ["GET " + KEYS]: listing() });
    localStorage.setItem(choiceKey(), "gone");
    mount();
    await screen.findByText("密钥列表 2");
    const rail = screen.getByRole("navigation", { name: "Agent 密钥" });
    expect(
      within(rail)
        .getAllByRole("button", { name: /Agent k/ })
        .map((b) => b.textContent),
    ).toEqual(["Agent k2面板编辑 · 11 天后到期", "Agent k1服务器运维 · 10 天后到期"]);
    expect(heading()).toBe("Agent k2");
    expect(localStorage.getItem(choiceKey())).toBe("gone");
    fireEvent.click(within(rail).getByRole("button", { name: /Agent k1/ }));
    expect(heading()).toBe("Agent k1");
    expect(localStorage.getItem(choiceKey())).toBe("k1");
    expect(screen.getByText("已授权读取 · 商城 · 项目上报")).toBeTruthy();
  });

  it("a created key becomes the choice even before the list names it", async () => {
    const server = stubServer({ ["GET " + KEYS]: listing(), ["POST " + KEYS]: { id: "k3" } });
    mount();
    await screen.findByText("密钥列表 2");
    fireEvent.click(screen.getByRole("button", { name: "新建密钥" }));
    const dialog = screen.getByRole("dialog", { name: "新建外置 Agent 密钥" });
    const create = within(dialog).getByRole("button", { name: "生成密钥" }) as HTMLButtonElement;
    expect(create.disabled).toBe(true);
    fireEvent.change(within(dialog).getByLabelText("Agent 名称"), { target: { value: "  Codex  " } });
    fireEvent.click(within(dialog).getByRole("button", { name: /服务器运维/ }));
    expect(within(dialog).getByText(/仅交给可信 Agent/)).toBeTruthy();
    fireEvent.click(within(dialog).getByLabelText("商城 · 项目上报"));
    expect(within(dialog).getByText("授权读取已保存的密钥 · 已选 1")).toBeTruthy();
    fireEvent.click(create);
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(server.calls.find((c) => c.method === "POST")?.body).toEqual({ name: "Codex", scope: "ops", credentials: ["c1"] });
    expect(localStorage.getItem(choiceKey())).toBe("k3");
    // the list read afterwards still lacks the key: the newest listed stands in, the choice stays
    await waitFor(() => expect(reads(server)).toBe(2));
    expect(heading()).toBe("Agent k2");
    server.answer("GET " + KEYS, listing(["k1", "k2", "k3"]));
    await act(() => queryClient.refetchQueries());
    await waitFor(() => expect(heading()).toBe("Agent k3"));
  });

  it("a refused creation stays in the dialog with the name kept", async () => {
    stubServer({ ["GET " + KEYS]: listing(), ["POST " + KEYS]: { status: 400, error: "名称已存在" } });
    mount();
    await screen.findByText("密钥列表 2");
    fireEvent.click(screen.getByRole("button", { name: "新建密钥" }));
    const dialog = screen.getByRole("dialog");
    fireEvent.change(within(dialog).getByLabelText("Agent 名称"), { target: { value: "Codex" } });
    fireEvent.click(within(dialog).getByRole("button", { name: "生成密钥" }));
    await within(dialog).findByText("名称已存在");
    expect((within(dialog).getByLabelText("Agent 名称") as HTMLInputElement).value).toBe("Codex");
  });
});

describe("the key in clear", () => {
  it("is held in page memory only: shown when asked, gone when hidden and when the page is left", async () => {
    const server = stubServer({ ["GET " + KEYS]: listing(), ["POST " + KEYS + "/k2/reveal"]: { token: TOKEN } });
    const page = mount();
    await screen.findByText("密钥列表 2");
    expect(skField().value).toBe("tvsk_" + "•".repeat(16));
    expect(screen.getByRole("region", { name: "Agent 提示词" }).textContent).toContain("〈复制提示词时填入当前 Agent SK〉");
    fireEvent.click(screen.getByRole("button", { name: "查看密钥" }));
    await waitFor(() => expect(skField().value).toBe(TOKEN));
    expect(screen.getByRole("region", { name: "Agent 提示词" }).textContent).toContain("Authorization: Bearer " + TOKEN);
    expect(kept()).not.toContain(TOKEN);
    fireEvent.click(screen.getByRole("button", { name: "隐藏密钥" }));
    expect(document.body.innerHTML).not.toContain(TOKEN);

    fireEvent.click(screen.getByRole("button", { name: "查看密钥" }));
    await waitFor(() => expect(skField().value).toBe(TOKEN));
    page.unmount();
    expect(kept()).not.toContain(TOKEN);
    mount();
    await screen.findByText("密钥列表 2");
    expect(skField().value).not.toBe(TOKEN);
    expect(document.body.innerHTML).not.toContain(TOKEN);
    expect(server.calls.filter((c) => c.path.endsWith("/reveal")).length).toBe(2);
  });

  it.each([
    ["a reveal without a token", { ok: true }, "未获取到密钥"],
    ["a refused reveal", { status: 403, error: "密钥已过期" }, "密钥已过期"],
  ])("%s: an error notice, and the list is read again", async (_, answer, text) => {
    const server = stubServer({ ["GET " + KEYS]: listing(), ["POST " + KEYS + "/k2/reveal"]: answer });
    mount();
    await screen.findByText("密钥列表 2");
    fireEvent.click(screen.getByRole("button", { name: "复制 SK" }));
    expect((await screen.findByRole("alert")).textContent).toBe(text);
    await waitFor(() => expect(reads(server)).toBe(2));
    expect(toasts).toEqual([]);
  });

  it("revoking asks first, naming the key, then re-reads the list and falls back to the newest", async () => {
    const server = stubServer({ ["GET " + KEYS]: listing(), ["DELETE " + KEYS + "/k2"]: { ok: true } });
    mount();
    await screen.findByText("密钥列表 2");
    fireEvent.click(screen.getByRole("button", { name: "撤销" }));
    const dialog = screen.getByRole("dialog", { name: "撤销 Agent SK" });
    expect(dialog.textContent).toContain("「Agent k2」的 SK 将立即失效。其他 Agent 的 SK、已创建的图表和采集器会保留。");
    server.answer("GET " + KEYS, listing(["k1"]));
    fireEvent.click(within(dialog).getByRole("button", { name: "确认撤销" }));
    await screen.findByText("已撤销当前 Agent SK");
    expect(screen.queryByRole("dialog")).toBeNull();
    await waitFor(() => expect(heading()).toBe("Agent k1"));
  });
});

describe("failed reads", () => {
  it("a failed background refresh keeps the detail and the open dialog", async () => {
    const server = stubServer({ ["GET " + KEYS]: listing() });
    mount();
    await screen.findByText("密钥列表 2");
    fireEvent.click(screen.getByRole("button", { name: "新建密钥" }));
    fireEvent.change(screen.getByLabelText("Agent 名称"), { target: { value: "半截输入" } });
    server.answer("GET " + KEYS, { status: 502, error: "网关错误" });
    await act(() => queryClient.refetchQueries());
    await screen.findByText("网关错误");
    expect((screen.getByLabelText("Agent 名称") as HTMLInputElement).value).toBe("半截输入");
    expect(heading()).toBe("Agent k2");
  });

  it.each([
    ["status 404", { status: 404, error: "not found" }],
    ["an answer without keys", { credentials: [] }],
  ])("%s: the update hint with the settings link", async (_, answer) => {
    stubServer({ ["GET " + KEYS]: answer });
    mount();
    await screen.findByText("当前服务端还没有外置 Agent 接口。");
    expect(screen.getByRole("link", { name: "前往设置更新服务端" }).getAttribute("href")).toBe("/settings");
  });

  it("another failure: its text and a reload that reads again", async () => {
    const server = stubServer({ ["GET " + KEYS]: { status: 500, error: "数据库不可用" } });
    mount();
    await screen.findByText("数据库不可用");
    server.answer("GET " + KEYS, { keys: [], credentials: [] });
    fireEvent.click(screen.getByRole("button", { name: "重新加载" }));
    await screen.findByText("为每个 Agent 单独创建一把密钥，即可在这里切换和管理。");
    expect(screen.getByText("创建第一把 Agent SK")).toBeTruthy();
    expect((screen.getByRole("button", { name: "复制提示词" }) as HTMLButtonElement).disabled).toBe(true);
    expect(screen.getByRole("region", { name: "Agent 提示词" }).textContent).toContain("〈生成 Agent SK 后自动填入〉");
  });
});
