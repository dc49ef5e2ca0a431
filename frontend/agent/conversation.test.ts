import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Connection } from "../core/connections/connection";
import { subscribe } from "../core/stream";
import { Conversation, type ConversationDeps } from "./conversation";
import type { ConversationItem } from "./types";

const server: Connection = { id: "c0nn", name: "测试", url: "http://fixture", token: "tvk", kind: "server" };
const FRAME = 16;

/** A response body the test writes to as a server would, byte by byte if need be. */
function openBody() {
  let controller!: ReadableStreamDefaultController<Uint8Array>;
  const body = new ReadableStream<Uint8Array>({ start: (c) => void (controller = c) });
  return {
    response: new Response(body, { status: 200 }),
    bytes: (bytes: Uint8Array) => controller.enqueue(bytes),
    send: (text: string) => controller.enqueue(new TextEncoder().encode(text)),
    event: (type: string, data: unknown) => controller.enqueue(new TextEncoder().encode(`data: ${JSON.stringify({ type, data })}\n\n`)),
    fail: () => controller.error(new TypeError("network error")),
  };
}

type Handler = (body: unknown) => unknown;

interface Rig {
  conversation: Conversation;
  calls: string[];
  notices: [string, string][];
  refreshed: string[][];
  storage: Map<string, string>;
  streams: Map<string, ReturnType<typeof openBody>[]>;
  answer(key: string, handler: Handler | unknown): void;
  /** Holds the answers to `key` until released (for answers that arrive late). */
  hold(key: string): () => void;
  visible(): void;
}

function rig(projectId = "", initialDraft?: string, storage = new Map<string, string>()): Rig {
  const routes = new Map<string, Handler>();
  const held = new Map<string, Promise<void>>();
  const calls: string[] = [];
  const notices: [string, string][] = [];
  const refreshed: string[][] = [];
  const streams = new Map<string, ReturnType<typeof openBody>[]>();
  const visibility = new Set<() => void>();

  const call = async (method: string, path: string, body?: unknown) => {
    const key = `${method} ${path}`;
    calls.push(key);
    const gate = [...held.entries()].find(([k]) => key.startsWith(k))?.[1];
    if (gate) await gate;
    // the exact key, else the longest key that begins it
    const route = routes.get(key) ?? [...routes.entries()].filter(([k]) => key.startsWith(k)).sort((a, b) => b[0].length - a[0].length)[0]?.[1];
    if (!route) throw new Error("无路由 " + key);
    return route(body);
  };

  const fetch = vi.fn(async (url: RequestInfo | URL) => {
    const path = String(url).slice(server.url.length);
    const body = openBody();
    streams.set(path, [...(streams.get(path) ?? []), body]);
    return body.response;
  }) as unknown as typeof globalThis.fetch;

  const deps: ConversationDeps = {
    requests: {
      get: (p) => call("GET", p),
      post: (p, b) => call("POST", p, b),
      patch: (p, b) => call("PATCH", p, b),
      delete: (p) => call("DELETE", p),
    },
    subscribe: (path, onEvent, onConnection) => subscribe(path, onEvent, onConnection, { fetch, connection: () => server }),
    frame: { request: (fn) => setTimeout(fn, FRAME) as unknown as number, cancel: (h) => clearTimeout(h) },
    timers: { set: (fn, ms) => setTimeout(fn, ms), clear: (h) => clearTimeout(h as number) },
    storage: {
      getItem: (k) => storage.get(k) ?? null,
      setItem: (k, v) => void storage.set(k, v),
      removeItem: (k) => void storage.delete(k),
    },
    connectionId: () => server.id,
    notify: (text, kind) => void notices.push([text, kind]),
    refresh: (families) => void refreshed.push([...families]),
    visibility: { visible: () => true, listen: (fn) => (visibility.add(fn), () => visibility.delete(fn)) },
  };

  const conversation = new Conversation({ projectId, initialDraft }, deps);
  return {
    conversation,
    calls,
    notices,
    refreshed,
    storage,
    streams,
    answer: (key, handler) => void routes.set(key, typeof handler === "function" ? (handler as Handler) : () => handler),
    hold: (key) => {
      let release!: () => void;
      held.set(key, new Promise<void>((r) => (release = r)));
      return () => {
        held.delete(key);
        release();
      };
    },
    visible: () => visibility.forEach((fn) => fn()),
  };
}

const summary = (id: string, minutesAgo: number, title = "") => ({
  id,
  projectId: "",
  title,
  updatedAt: new Date(Date.UTC(2026, 0, 1, 12, 0) - minutesAgo * 60_000).toISOString(),
  items: 2,
});
const detail = (items: Partial<ConversationItem>[], extra: Record<string, unknown> = {}) => ({
  session: { title: "会话", items: items.map((i, n) => ({ id: "i" + n, role: "assistant", text: "", ...i })) },
  busy: false,
  hasMore: false,
  ...extra,
});
const LIST = "GET /api/agent/sessions?project=&limit=12";

const settle = () => vi.advanceTimersByTimeAsync(0);
const texts = (r: Rig) => r.conversation.getState().items.map((i) => `${i.id}:${i.text}`);
const latestStream = (r: Rig, id: string) => r.streams.get(`/api/agent/sessions/${id}/stream`)!.at(-1)!;

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("initial selection", () => {
  it.each<[string, string | undefined, string | undefined, string | null]>([
    ["the remembered session when listed", "s2", undefined, "s2"],
    ["the newest when the remembered one is gone", "gone", undefined, "s1"],
    ["none with an initial draft", "s2", "排查告警", null],
  ])("selects %s", async (_name, remembered, draft, selected) => {
    const storage = new Map<string, string>();
    if (remembered) storage.set("tv.chat.c0nn.", remembered);
    const r = rig("", draft, storage);
    r.answer(LIST, [summary("s2", 30), summary("s1", 1)]);
    r.answer("GET /api/agent/sessions/", detail([{ role: "user", text: "问" }]));
    r.conversation.start();
    await settle();
    const s = r.conversation.getState();
    expect(s.selectedId).toBe(selected);
    expect(s.loading).toBe(false);
    expect(s.draft).toBe(draft ?? "");
    if (selected) expect(storage.get("tv.chat.c0nn.")).toBe(selected);
  });

  it("a list that cannot be read shows the error line and the empty conversation; a retry selects", async () => {
    const r = rig();
    r.answer(LIST, () => Promise.reject(new Error("down")));
    r.conversation.start();
    await settle();
    expect(r.conversation.getState()).toMatchObject({ errorLine: "无法载入会话列表，点此重试", sessions: [], loading: false, selectedId: null });
    r.answer(LIST, [summary("s1", 1)]);
    r.answer("GET /api/agent/sessions/s1", detail([]));
    await r.conversation.initialSelection();
    await settle();
    expect(r.conversation.getState()).toMatchObject({ errorLine: null, selectedId: "s1" });
  });
});

describe("the session stream", () => {
  async function streaming(items: Partial<ConversationItem>[] = [{ role: "user", text: "问" }]) {
    const r = rig();
    r.answer(LIST, [summary("s1", 1)]);
    r.answer("GET /api/agent/sessions/s1?turns=6", detail(items));
    r.conversation.start();
    await settle();
    return r;
  }

  it("reads hostile framing: split reads, split characters, CR LF, comments, garbage and data that is not an object", async () => {
    const r = await streaming();
    const body = latestStream(r, "s1");
    const bytes = new TextEncoder().encode(
      ': keep-alive\r\n\r\ndata: {"type":"delta","data":{"id":"r1","text":"磁盘 🔥"}}\r\n\r\n' +
        'data: {"type":"delta","data":null}\n\ndata: {"type":"item","data":"x"}\n\ndata: not json\n\n' +
        'data:{"type":"delta","data":{"id":"r1","text":"lost"}}\n\n' +
        'event: x\ndata: {"type":"delta","data":{"id":"r1","text":"满了"}}\n\n',
    );
    for (const byte of bytes) body.bytes(Uint8Array.of(byte)); // one byte per read
    await settle();
    expect(texts(r)).toEqual(["i0:问"]); // nothing applied before the frame
    await vi.advanceTimersByTimeAsync(FRAME);
    expect(texts(r)).toEqual(["i0:问", "r1:磁盘 🔥满了"]);
    expect(r.conversation.getState()).toMatchObject({ busy: true, disconnected: false });
  });

  it("applies a burst as one batch per frame", async () => {
    const r = await streaming();
    const body = latestStream(r, "s1");
    const seen: number[] = [];
    r.conversation.subscribe(() => seen.push(r.conversation.getState().items.length));
    for (let i = 0; i < 50; i++) body.event("delta", { id: "r", text: "字", offset: i });
    await settle();
    const before = seen.length;
    await vi.advanceTimersByTimeAsync(FRAME);
    expect(seen.length - before).toBe(1);
    expect(r.conversation.getState().items[1].text).toBe("字".repeat(50));
  });

  it("applies pending events before a status takes effect, then reloads the list and refreshes after a changing tool", async () => {
    const r = await streaming();
    const body = latestStream(r, "s1");
    body.event("status", { busy: true });
    body.event("item", { id: "t", role: "tool", tool: { callId: "t", name: "tv_upsert_collector", status: "done", result: "{}" } });
    body.event("delta", { id: "r", text: "好了" });
    body.event("status", { busy: false });
    await settle();
    expect(texts(r)).toEqual(["i0:问", "t:", "r:好了"]); // applied at the status, without waiting for the frame
    expect(r.conversation.getState().busy).toBe(false);
    expect(r.calls.filter((c) => c === LIST)).toHaveLength(2);
    expect(r.refreshed).toEqual([["project", "overview", "servers", "alerts", "delivery", "repository-links"]]);
  });

  it("a ticket filed by the delivery tool refreshes the delivery reads; a failed filing does not", async () => {
    const r = await streaming();
    const body = latestStream(r, "s1");
    const filing = (status: string) => ({
      id: "d",
      role: "tool",
      tool: { callId: "d", name: "tv_delivery", status, isError: status === "error", result: "{}" },
    });
    body.event("status", { busy: true });
    body.event("item", filing("error"));
    body.event("status", { busy: false });
    await settle();
    expect(r.refreshed).toEqual([]);
    body.event("status", { busy: true });
    body.event("item", filing("done"));
    body.event("status", { busy: false });
    await settle();
    expect(r.refreshed).toEqual([["project", "overview", "servers", "alerts", "delivery", "repository-links"]]);
  });

  it("a delta beyond the text held reads the session again instead of gluing text on", async () => {
    const r = await streaming([{ id: "r", text: "abc", streaming: true }]);
    r.answer("GET /api/agent/sessions/s1?turns=6", detail([{ id: "r", text: "abcdefgh" }]));
    const reads = () => r.calls.filter((c) => c.startsWith("GET /api/agent/sessions/s1?")).length;
    expect(reads()).toBe(1);
    latestStream(r, "s1").event("delta", { id: "r", text: "gh", offset: 6 });
    await vi.advanceTimersByTimeAsync(FRAME);
    expect(reads()).toBe(2);
    expect(texts(r)).toEqual(["r:abcdefgh"]);
  });

  it("out-of-order events during a reload: the live copy wins, a longer server text fills in", async () => {
    const r = await streaming([{ id: "u", role: "user", text: "问" }]);
    const release = r.hold("GET /api/agent/sessions/s1?turns=6");
    r.answer(
      "GET /api/agent/sessions/s1?turns=6",
      detail(
        [
          { id: "u", role: "user", text: "问" },
          { id: "r", text: "今天磁盘" },
        ],
        { busy: false },
      ),
    );
    const reload = r.conversation.reload();
    const body = latestStream(r, "s1");
    body.event("delta", { id: "r", text: "今天磁", offset: 0 });
    body.event("delta", { id: "r", text: "今天", offset: 0 }); // an older piece arriving late: a repeat
    await vi.advanceTimersByTimeAsync(FRAME);
    release();
    await reload;
    await settle();
    const s = r.conversation.getState();
    expect(texts(r)).toEqual(["u:问", "r:今天磁盘"]);
    expect(s.items[1].streaming).toBe(true);
    expect(s.busy).toBe(true); // events arrived during the read: the answer's idle flag is not taken
  });

  it("reads the session again on every reconnection but not on the first connection, and on visibility", async () => {
    const r = await streaming();
    const reads = () => r.calls.filter((c) => c.startsWith("GET /api/agent/sessions/s1?")).length;
    expect(reads()).toBe(1);
    latestStream(r, "s1").fail();
    await settle();
    expect(r.conversation.getState().disconnected).toBe(true);
    await vi.advanceTimersByTimeAsync(1000);
    expect(r.conversation.getState().disconnected).toBe(false);
    expect(reads()).toBe(2);
    r.visible();
    await settle();
    expect(reads()).toBe(3);
  });

  it("after a long disconnect, reads earlier records until the gap is closed", async () => {
    const r = await streaming([
      { id: "a", text: "a" },
      { id: "b", text: "b" },
    ]);
    r.answer(
      "GET /api/agent/sessions/s1?turns=6&before=e",
      detail(
        [
          { id: "c", text: "c" },
          { id: "d", text: "d" },
        ],
        { hasMore: true },
      ),
    );
    r.answer(
      "GET /api/agent/sessions/s1?turns=6&before=c",
      detail(
        [
          { id: "b", text: "b" },
          { id: "b2", text: "b2" },
        ],
        { hasMore: true },
      ),
    );
    r.answer(
      "GET /api/agent/sessions/s1?turns=6",
      detail(
        [
          { id: "e", text: "e" },
          { id: "f", text: "f" },
        ],
        { hasMore: true },
      ),
    );
    await r.conversation.reload();
    await settle();
    expect(texts(r).map((t) => t.split(":")[0])).toEqual(["a", "b", "b2", "c", "d", "e", "f"]);
  });

  it("a stream of a session left behind never touches the new one, and its queue is dropped", async () => {
    const r = await streaming();
    r.answer(LIST, [summary("s1", 1), summary("s2", 5)]);
    await r.conversation.loadList();
    r.answer("GET /api/agent/sessions/s2?turns=6", detail([{ id: "x", role: "user", text: "二" }]));
    const old = latestStream(r, "s1");
    old.event("delta", { id: "late", text: "旧" }); // queued, not yet applied
    await settle();
    r.conversation.switchTo("s2");
    await settle();
    old.fail();
    await vi.advanceTimersByTimeAsync(FRAME * 2);
    const s = r.conversation.getState();
    expect(s.selectedId).toBe("s2");
    expect(texts(r)).toEqual(["x:二"]);
    expect(s.disconnected).toBe(false);
    expect(r.storage.get("tv.chat.c0nn.")).toBe("s2");
  });

  it("earlier records go in front; the button state ends when nothing older is left", async () => {
    const r = await streaming([{ id: "m", role: "user", text: "新" }]);
    // has-earlier comes from the first read of a selection
    r.answer("GET /api/agent/sessions/s9?turns=6&before=m", detail([{ id: "k", role: "user", text: "旧" }], { hasMore: false }));
    r.answer("GET /api/agent/sessions/s9?turns=6", detail([{ id: "m", role: "user", text: "新" }], { hasMore: true }));
    r.conversation.switchTo("s9");
    await settle();
    const noted: number[] = [];
    r.conversation.onBeforePrepend = () => noted.push(r.conversation.getState().items.length);
    await r.conversation.loadEarlier();
    expect(noted).toEqual([1]);
    expect(texts(r)).toEqual(["k:旧", "m:新"]);
    expect(r.conversation.getState()).toMatchObject({ hasEarlier: false, loadingEarlier: false, prependSeq: 1 });
  });
});

describe("sending", () => {
  async function idle(sessions: unknown[] = []) {
    const r = rig();
    r.answer(LIST, sessions);
    r.conversation.start();
    await settle();
    return r;
  }

  it("a blank draft does nothing; the first send creates the session in the scope", async () => {
    const r = await idle();
    r.conversation.setDraft("   ");
    await r.conversation.send();
    expect(r.calls.filter((c) => c.startsWith("POST"))).toEqual([]);
    r.answer("POST /api/agent/sessions", { id: "new 1" });
    r.answer("POST /api/agent/sessions/new%201/prompt", { ok: true });
    r.answer("GET /api/agent/sessions/new%201?turns=6", detail([]));
    r.conversation.setDraft("磁盘满了吗");
    await r.conversation.send();
    expect(r.calls.filter((c) => c.startsWith("POST"))).toEqual(["POST /api/agent/sessions", "POST /api/agent/sessions/new%201/prompt"]);
    expect(r.conversation.getState()).toMatchObject({ selectedId: "new 1", draft: "", sending: false, jumpSeq: 1 });
  });

  it("the title the server gives a new session on its first prompt reaches the head with the list, and a later untitled list does not blank it", async () => {
    const r = await idle();
    let listed: unknown[] = [];
    r.answer(LIST, () => listed);
    r.answer("POST /api/agent/sessions", { id: "new 1" });
    r.answer("GET /api/agent/sessions/new%201?turns=6", { session: { title: "", items: [] }, busy: false, hasMore: false });
    r.answer("POST /api/agent/sessions/new%201/prompt", () => {
      listed = [summary("new 1", 0, "磁盘满了吗")];
      return { ok: true };
    });
    r.conversation.setDraft("磁盘满了吗");
    await r.conversation.send();
    await settle();
    expect(r.conversation.getState().title).toBe("磁盘满了吗");
    listed = [summary("new 1", 0)];
    await r.conversation.loadList();
    expect(r.conversation.getState().title).toBe("磁盘满了吗");
  });

  it.each<[string, unknown]>([
    ["a failed prompt", undefined],
    ["a create answer without an id", { ok: true, demo: true }],
  ])("%s puts the text back and says why", async (_name, created) => {
    const r = await idle();
    r.answer("POST /api/agent/sessions", created ?? { id: "s1" });
    r.answer("GET /api/agent/sessions/s1?turns=6", detail([]));
    r.answer("POST /api/agent/sessions/s1/prompt", () => Promise.reject(new Error("模型未配置")));
    r.conversation.setDraft("查一下");
    await r.conversation.send();
    expect(r.conversation.getState().draft).toBe("查一下");
    expect(r.notices).toEqual([[created ? "服务端没有返回会话编号" : "模型未配置", "error"]]);
  });

  it("a chip's prompt leaves the composer's own draft in place, even when it fails", async () => {
    const r = await idle();
    r.answer("POST /api/agent/sessions", () => Promise.reject(new Error("离线")));
    r.conversation.setDraft("我写了一半");
    await r.conversation.send("查看服务器负载");
    expect(r.conversation.getState().draft).toBe("我写了一半");
  });

  it("the draft survives a session switch, the draft of no session included", async () => {
    const r = await idle([summary("s1", 1), summary("s2", 2)]);
    r.answer("GET /api/agent/sessions/", detail([]));
    await settle();
    expect(r.conversation.getState().selectedId).toBe("s1");
    r.conversation.setDraft("给一号的");
    r.conversation.switchTo("s2");
    expect(r.conversation.getState().draft).toBe("");
    await settle();
    r.conversation.setDraft("给二号的");
    r.conversation.switchTo("s1");
    expect(r.conversation.getState().draft).toBe("给一号的");
    await settle();
    r.conversation.switchTo("s2");
    expect(r.conversation.getState().draft).toBe("给二号的");
  });

  it("the draft typed before any session has its own place: deleting the last session brings it back", async () => {
    const r = rig("", "排查 502");
    r.answer(LIST, [summary("s1", 1)]);
    r.answer("GET /api/agent/sessions/s1?turns=6", detail([]));
    r.conversation.start();
    await settle();
    expect(r.conversation.getState()).toMatchObject({ selectedId: null, draft: "排查 502" });
    r.conversation.switchTo("s1");
    expect(r.conversation.getState().draft).toBe("");
    await settle();
    r.answer("DELETE /api/agent/sessions/s1", { ok: true });
    r.answer(LIST, []);
    await r.conversation.remove("s1");
    expect(r.conversation.getState()).toMatchObject({ selectedId: null, draft: "排查 502" });
  });

  it("stop failure is told; busy ends only with a status event", async () => {
    const r = await idle([summary("s1", 1)]);
    r.answer("GET /api/agent/sessions/s1?turns=6", detail([], { busy: true }));
    await r.conversation.reload();
    r.answer("POST /api/agent/sessions/s1/abort", { ok: true });
    await r.conversation.stop();
    expect(r.conversation.getState().busy).toBe(true);
    r.answer("POST /api/agent/sessions/s1/abort", () => Promise.reject(new Error("x")));
    await r.conversation.stop();
    expect(r.notices).toEqual([["停止失败，请检查连接", "error"]]);
    latestStream(r, "s1").event("status", { busy: false });
    await settle();
    expect(r.conversation.getState().busy).toBe(false);
  });
});

describe("search, pages and the popover's changes", () => {
  const page = (from: number, count: number) => Array.from({ length: count }, (_, i) => summary("s" + (from + i), from + i, "磁盘 " + (from + i)));

  it("searches after 220 ms of quiet, drops a late answer, and ends with the last short page", async () => {
    const r = rig();
    r.answer(LIST, []);
    r.conversation.start();
    await settle();
    const release = r.hold("GET /api/agent/sessions?project=&limit=12&q=%E7%A3%81");
    r.answer("GET /api/agent/sessions?project=&limit=12&q=%E7%A3%81", page(0, 12));
    r.answer("GET /api/agent/sessions?project=&limit=12&q=%E7%A3%81%E7%9B%98", page(0, 12));
    r.conversation.setSearch("磁");
    await vi.advanceTimersByTimeAsync(219);
    expect(r.calls.filter((c) => c.includes("q="))).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    r.conversation.setSearch("磁盘 ");
    release(); // the answer for "磁" arrives after the text changed
    await vi.advanceTimersByTimeAsync(220);
    expect(r.conversation.getState()).toMatchObject({ resultsHaveMore: true });
    expect(r.conversation.getState().results).toHaveLength(12);
    r.answer("GET /api/agent/sessions?project=&limit=12&before=s11&q=%E7%A3%81%E7%9B%98", page(12, 3));
    await r.conversation.loadMoreSessions();
    expect(r.conversation.getState().results).toHaveLength(15);
    expect(r.conversation.getState().resultsHaveMore).toBe(false); // no endless "更多会话"
    const asked = r.calls.length;
    await r.conversation.loadMoreSessions();
    expect(r.calls.length).toBe(asked);
  });

  it("one next-page request at a time; a failure is told", async () => {
    const r = rig();
    r.answer(LIST, page(0, 12));
    r.answer("GET /api/agent/sessions/", detail([]));
    r.conversation.start();
    await settle();
    const release = r.hold("GET /api/agent/sessions?project=&limit=12&before=");
    r.answer("GET /api/agent/sessions?project=&limit=12&before=", () => Promise.reject(new Error("x")));
    const first = r.conversation.loadMoreSessions();
    void r.conversation.loadMoreSessions();
    release();
    await first;
    expect(r.calls.filter((c) => c.includes("before="))).toHaveLength(1);
    expect(r.notices).toEqual([["历史会话加载失败", "error"]]);
  });

  it("deleting the selected session selects the next one; deleting the last leaves the empty conversation", async () => {
    const r = rig();
    r.answer(LIST, [summary("s1", 1), summary("s2", 2)]);
    r.answer("GET /api/agent/sessions/", detail([{ role: "user", text: "问" }]));
    r.conversation.start();
    await settle();
    r.answer("DELETE /api/agent/sessions/s1", { ok: true });
    r.answer(LIST, [summary("s2", 2)]);
    await r.conversation.remove("s1");
    await settle();
    expect(r.conversation.getState()).toMatchObject({ selectedId: "s2", loading: false });
    expect(r.storage.get("tv.chat.c0nn.")).toBe("s2");
    r.answer("DELETE /api/agent/sessions/s2", { ok: true });
    r.answer(LIST, []);
    await r.conversation.remove("s2");
    await settle();
    expect(r.conversation.getState()).toMatchObject({ selectedId: null, items: [], loading: false, sessions: [] });
    expect(r.storage.has("tv.chat.c0nn.")).toBe(false);
    expect(r.notices.map((n) => n[0])).toEqual(["已删除会话", "已删除会话"]);
  });

  it("a failed rename is told and changes nothing", async () => {
    const r = rig();
    r.answer(LIST, [summary("s1", 1, "旧名")]);
    r.answer("GET /api/agent/sessions/", detail([]));
    r.conversation.start();
    await settle();
    r.answer("PATCH /api/agent/sessions/s1", () => Promise.reject(new Error("无权限")));
    expect(await r.conversation.rename("s1", " 新名 ")).toBe(false);
    expect(r.conversation.getState().sessions[0].title).toBe("旧名");
    r.answer("PATCH /api/agent/sessions/s1", (body: unknown) => (expect(body).toEqual({ title: "新名" }), { ok: true }));
    r.answer(LIST, [summary("s1", 1, "新名")]);
    expect(await r.conversation.rename("s1", " 新名 ")).toBe(true);
    expect(r.conversation.getState().sessions[0].title).toBe("新名");
    expect(r.notices).toEqual([
      ["无权限", "error"],
      ["已修改会话标题", "info"],
    ]);
  });
});
