// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { activeConnection, saveConnection, setActive } from "../connections/connection-store";
import { setDemoLoader } from "./demo-backend";
import { api, request } from "./request";
import { RequestError } from "./request-error";

function answer(body: string | null, status = 200, contentType = "application/json") {
  return () => Promise.resolve(new Response(body, { status, headers: body === null ? {} : { "Content-Type": contentType } }));
}

let fetchMock: ReturnType<typeof vi.fn>;

function connect() {
  const saved = saveConnection("港", "http://127.0.0.1:7241", "tvk_secret");
  setActive(saved.id);
  return saved;
}

async function failure(work: Promise<unknown>): Promise<unknown> {
  return work.then(
    (value) => {
      throw new Error("expected a failure, got " + JSON.stringify(value));
    },
    (err: unknown) => err,
  );
}

beforeEach(() => {
  localStorage.clear();
  fetchMock = vi.fn();
  vi.stubGlobal("fetch", fetchMock);
});
afterEach(() => {
  vi.unstubAllGlobals();
  setDemoLoader(null);
});

describe("request decoding", () => {
  it.each<[string, () => Promise<Response>, unknown]>([
    ["a JSON answer", answer('{"projects":[{"id":"p1"}]}'), { projects: [{ id: "p1" }] }],
    ["an empty body is null", answer(""), null],
    ["a 204 without body is null", answer(null, 204), null],
    ["a 2xx body that is not JSON is the text", answer("ok, queued", 200, "text/plain"), "ok, queued"],
    ["a JSON text is decoded", answer('"done"'), "done"],
  ])("%s", async (_name, reply, expected) => {
    connect();
    fetchMock.mockImplementation(reply);
    await expect(api.get("/api/x")).resolves.toEqual(expected);
  });

  it.each<[string, () => Promise<Response>, string, number]>([
    ["502 without JSON", answer("<html>Bad Gateway</html>", 502, "text/html"), "HTTP 502", 502],
    ["400 with an error text", answer('{"error":"名称不能为空"}', 400), "名称不能为空", 400],
    ["401 with an error text", answer('{"error":"密钥无效"}', 401), "密钥无效", 401],
    ["500 with JSON but no error", answer('{"detail":"x"}', 500), "HTTP 500", 500],
    ["500 with an empty error text", answer('{"error":""}', 500), "HTTP 500", 500],
    ["500 with an error that is not text", answer('{"error":{"code":7}}', 500), "HTTP 500", 500],
    ["404 with an empty body", answer("", 404), "HTTP 404", 404],
    ["refused connection", () => Promise.reject(new TypeError("Failed to fetch")), "无法连接服务器：Failed to fetch", 0],
  ])("%s", async (_name, reply, message, status) => {
    connect();
    fetchMock.mockImplementation(reply);
    const err = await failure(api.get("/api/x"));
    expect(err).toBeInstanceOf(RequestError);
    expect(err).toMatchObject({ message, status });
  });

  it("fails without an active connection and sends nothing", async () => {
    const err = await failure(api.get("/api/overview"));
    expect(err).toMatchObject({ message: "未连接服务器", status: 0 });
    expect(fetchMock).not.toHaveBeenCalled();
  });

  it("leaves the connection active after a 401", async () => {
    const saved = connect();
    fetchMock.mockImplementation(answer('{"error":"unauthorized"}', 401));
    await failure(api.get("/api/settings"));
    expect(activeConnection()?.id).toBe(saved.id);
    expect(localStorage.getItem("tv.connections")).toContain("tvk_secret");
  });
});

describe("request sending", () => {
  it("appends the path to the url and sends the bearer key", async () => {
    connect();
    fetchMock.mockImplementation(answer("[]"));
    await api.get("/api/alerts?status=firing&count=1");
    const [url, init] = fetchMock.mock.calls[0] as [string, RequestInit];
    expect(url).toBe("http://127.0.0.1:7241/api/alerts?status=firing&count=1");
    expect(init.method).toBe("GET");
    expect(init.body).toBeUndefined();
    expect(new Headers(init.headers).get("Authorization")).toBe("Bearer tvk_secret");
    expect(new Headers(init.headers).has("Content-Type")).toBe(false);
  });

  it.each<[string, () => Promise<unknown>, string, string | undefined]>([
    ["POST with a body", () => api.post("/api/projects", { name: "官网" }), "POST", '{"name":"官网"}'],
    ["POST without a body sends {}", () => api.post("/api/alerts/a1/ack"), "POST", "{}"],
    ["PATCH with a body", () => api.patch("/api/settings", { approval: "auto" }), "PATCH", '{"approval":"auto"}'],
    ["DELETE sends no body", () => api.delete("/api/projects/p1"), "DELETE", undefined],
  ])("%s", async (_name, call, method, body) => {
    connect();
    fetchMock.mockImplementation(answer(""));
    await call();
    const [, init] = fetchMock.mock.calls[0] as [string, RequestInit];
    expect(init.method).toBe(method);
    expect(init.body).toBe(body);
    expect(new Headers(init.headers).get("Content-Type")).toBe(body === undefined ? null : "application/json");
  });

  it("turns an abort before the answer into an unreachable-server error", async () => {
    connect();
    fetchMock.mockImplementation(
      (_url: string, init: RequestInit) => new Promise((_resolve, reject) => init.signal?.addEventListener("abort", () => reject(init.signal?.reason))),
    );
    const controller = new AbortController();
    const pending = failure(api.get("/api/overview", controller.signal));
    controller.abort();
    const err = await pending;
    expect(err).toBeInstanceOf(RequestError);
    expect(err).toMatchObject({ status: 0 });
    expect((err as RequestError).message.startsWith("无法连接服务器：")).toBe(true);
  });
});

describe("an unchanged answer", () => {
  const read = (text: string) => () => Promise.resolve(new Response(text, { status: 200 }));

  it("gives the same object again for the same text from the same server and path, a new one otherwise", async () => {
    connect();
    fetchMock.mockImplementationOnce(read('{"projects":[1]}')).mockImplementationOnce(read('{"projects":[1]}'));
    const first = await api.get("/api/overview");
    expect(await api.get("/api/overview")).toBe(first);

    fetchMock.mockImplementationOnce(read('{"projects":[1]}'));
    const other = await api.get("/api/overview?range=7d");
    expect(other).toEqual(first);
    expect(other).not.toBe(first);

    fetchMock.mockImplementationOnce(read('{"projects":[2]}')).mockImplementationOnce(read('{"projects":[1]}'));
    expect(await api.get("/api/overview")).toEqual({ projects: [2] });
    const again = await api.get("/api/overview");
    expect(again).toEqual(first);
    expect(again).not.toBe(first);
  });

  // A body in pieces: the server's bytes cut at the given offsets, so a character can be split.
  const pieces = (text: string, cuts: number[]) => () => {
    const bytes = new TextEncoder().encode(text);
    const ends = [...cuts, bytes.length];
    const stream = new ReadableStream<Uint8Array>({
      start(controller) {
        ends.reduce((from, to) => (controller.enqueue(bytes.slice(from, to)), to), 0);
        controller.close();
      },
    });
    return Promise.resolve(new Response(stream, { status: 200 }));
  };

  it.each<[string, () => Promise<Response>, unknown]>([
    ["whole", read('{"名":"港口"}'), { 名: "港口" }],
    ["in pieces that split a character", pieces('{"名":"港口"}', [1, 3, 9]), { 名: "港口" }],
    ["with a byte-order mark", pieces('\uFEFF{"a":"é"}', [2]), { a: "é" }],
    ["as invalid UTF-8, replaced like the browser's text reading", () => Promise.resolve(new Response(new Uint8Array([0x22, 0xff, 0x22]))), "\uFFFD"],
  ])("decodes a body read %s", async (_name, reply, expected) => {
    connect();
    fetchMock.mockImplementation(reply);
    await expect(api.get("/api/decoded")).resolves.toEqual(expected);
  });

  it("tells an unchanged body from one that differs anywhere, however it is cut", async () => {
    connect();
    // 66 bytes: the 1 that changes is the 65th, past the last whole group of four.
    const text = '["' + "x".repeat(60) + '",1]';
    fetchMock.mockImplementationOnce(read(text)).mockImplementationOnce(pieces(text, [5, 6, 40]));
    const first = await api.get("/api/cut");
    expect(await api.get("/api/cut")).toBe(first);
    fetchMock.mockImplementationOnce(pieces(text.replace("1]", "2]"), [7]));
    expect(await api.get("/api/cut")).toEqual(["x".repeat(60), 2]);
    fetchMock.mockImplementationOnce(read(text + " "));
    const longer = await api.get("/api/cut");
    expect(longer).toEqual(first);
    expect(longer).not.toBe(first);
  });

  it("is never shared between servers, and failures and changes are not remembered", async () => {
    connect();
    fetchMock.mockImplementationOnce(read('{"a":1}'));
    const fromFirst = await api.get("/api/x");
    const other = saveConnection("沪", "http://127.0.0.1:7242", "tvk_other");
    setActive(other.id);
    fetchMock.mockImplementationOnce(read('{"a":1}'));
    expect(await api.get("/api/x")).not.toBe(fromFirst);

    fetchMock
      .mockImplementationOnce(answer('{"error":"忙"}', 503))
      .mockImplementationOnce(answer('{"error":"忙"}', 503))
      .mockImplementationOnce(answer('{"ok":true}'))
      .mockImplementationOnce(answer('{"ok":true}'));
    const failures = [await failure(api.get("/api/y")), await failure(api.get("/api/y"))];
    expect(failures.map((e) => (e as RequestError).message)).toEqual(["忙", "忙"]);
    expect(await api.post("/api/z")).not.toBe(await api.post("/api/z"));
  });
});

describe("with the demo connection", () => {
  it("asks the demo backend, loaded once, and never the network", async () => {
    const demoRequest = vi.fn((method: string, path: string, body?: unknown) => Promise.resolve({ method, path, body }));
    const loader = vi.fn(() => Promise.resolve({ demoRequest, demoSubscribe: () => () => undefined }));
    setDemoLoader(loader);
    setActive("demo");
    await expect(api.get("/api/overview")).resolves.toEqual({ method: "GET", path: "/api/overview" });
    await expect(api.post("/api/projects", { name: "x" })).resolves.toEqual({
      method: "POST",
      path: "/api/projects",
      body: { name: "x" },
    });
    expect(loader).toHaveBeenCalledTimes(1);
    expect(fetchMock).not.toHaveBeenCalled();
  });

  it("an abort rejects with its reason even when the demo ignores the signal", async () => {
    // The demo's answer never comes: only the abort can end the request.
    const demoRequest = vi.fn(() => new Promise<never>(() => undefined));
    setDemoLoader(() => Promise.resolve({ demoRequest, demoSubscribe: () => () => undefined }));
    setActive("demo");
    const controller = new AbortController();
    const pending = request("GET", "/api/overview", undefined, controller.signal);
    await vi.waitFor(() => expect(demoRequest).toHaveBeenCalled());
    controller.abort(new Error("离开页面"));
    await expect(pending).rejects.toThrow("离开页面");
    await expect(request("GET", "/api/overview", undefined, controller.signal)).rejects.toThrow("离开页面");
  });

  it("passes the demo's own failures on and retries a failed load next time", async () => {
    setActive("demo");
    setDemoLoader(() => Promise.reject(new Error("加载失败")));
    await expect(request("GET", "/api/overview")).rejects.toThrow("加载失败");
    const demoRequest = () => Promise.reject(new Error("项目不存在"));
    setDemoLoader(() => Promise.resolve({ demoRequest, demoSubscribe: () => () => undefined }));
    await expect(request("GET", "/api/projects/nope")).rejects.toThrow("项目不存在");
  });
});
