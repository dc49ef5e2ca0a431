import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Connection } from "../connections/connection";
import { demoConnection } from "../connections/connection";
import type { DemoBackend } from "../api/demo-backend";
import { subscribe } from "./event-stream";
import { FIRST_DELAY, nextDelay } from "./next-delay";

const server: Connection = { id: "abcd1234", name: "港", url: "http://127.0.0.1:7241", token: "tvk_one", kind: "server" };

/** A response body that the test writes to as the server would. */
function openBody() {
  let controller!: ReadableStreamDefaultController<Uint8Array>;
  const body = new ReadableStream<Uint8Array>({ start: (c) => void (controller = c) });
  const encoder = new TextEncoder();
  return {
    response: new Response(body, { status: 200, headers: { "Content-Type": "text/event-stream" } }),
    send: (text: string) => controller.enqueue(encoder.encode(text)),
    end: () => controller.close(),
    fail: () => controller.error(new TypeError("network error")),
  };
}

type Answer = () => Promise<Response>;

function fakeFetch(answers: Answer[], fallback: Answer = () => Promise.reject(new TypeError("Failed to fetch"))) {
  const calls: { url: string; init: RequestInit; at: number }[] = [];
  const fetch = vi.fn((url: RequestInfo | URL, init?: RequestInit) => {
    calls.push({ url: String(url), init: init ?? {}, at: Date.now() });
    const next = answers.shift() ?? fallback;
    return next();
  });
  return { fetch: fetch as unknown as typeof globalThis.fetch, calls };
}

beforeEach(() => {
  vi.useFakeTimers({ now: 0 });
});
afterEach(() => {
  vi.useRealTimers();
});

describe("nextDelay", () => {
  it("doubles up to 15 s", () => {
    const waits = [FIRST_DELAY];
    while (waits.length < 7) waits.push(nextDelay(waits[waits.length - 1]));
    expect(waits).toEqual([1000, 2000, 4000, 8000, 15000, 15000, 15000]);
  });
});

describe("subscribe", () => {
  it("waits 1, 2, 4, 8, 15, 15 s between failed attempts", async () => {
    const { fetch, calls } = fakeFetch([]);
    const states: boolean[] = [];
    const stop = subscribe(
      "/api/stream",
      () => undefined,
      (open) => states.push(open),
      { fetch, connection: () => server },
    );
    await vi.advanceTimersByTimeAsync(1000 + 2000 + 4000 + 8000 + 15000 + 15000);
    stop();
    const gaps = calls.slice(1).map((c, i) => c.at - calls[i].at);
    expect(gaps).toEqual([1000, 2000, 4000, 8000, 15000, 15000]);
    expect(states.every((s) => s === false)).toBe(true);
    expect(states.length).toBe(calls.length);
  });

  it("waits 1 s again after a stream that had opened, then backs off anew", async () => {
    const stream = openBody();
    const failing = () => Promise.reject(new TypeError("Failed to fetch"));
    const { fetch, calls } = fakeFetch([failing, failing, failing, () => Promise.resolve(stream.response)]);
    const states: boolean[] = [];
    const stop = subscribe(
      "/api/stream",
      () => undefined,
      (open) => states.push(open),
      { fetch, connection: () => server },
    );
    await vi.advanceTimersByTimeAsync(1000 + 2000 + 4000);
    expect(calls).toHaveLength(4);
    expect(states).toEqual([false, false, false, true]);
    await vi.advanceTimersByTimeAsync(30_000); // an open stream holds, however long
    expect(calls).toHaveLength(4);
    stream.end();
    await vi.advanceTimersByTimeAsync(1000 + 2000);
    stop();
    const gaps = calls.slice(1).map((c, i) => c.at - calls[i].at);
    expect(gaps.slice(3)).toEqual([30_000 + 1000, 2000]);
    expect(states.slice(3, 5)).toEqual([true, false]);
  });

  it("sends the key, delivers events across reads and reconnects after a drop", async () => {
    const first = openBody();
    const second = openBody();
    const { fetch, calls } = fakeFetch([() => Promise.resolve(first.response), () => Promise.resolve(second.response)]);
    const events: unknown[] = [];
    const stop = subscribe("/api/stream", (e) => events.push(e), undefined, { fetch, connection: () => server });
    await vi.advanceTimersByTimeAsync(0);
    expect(calls[0].url).toBe("http://127.0.0.1:7241/api/stream");
    expect(new Headers(calls[0].init.headers).get("Authorization")).toBe("Bearer tvk_one");

    first.send('data: {"type":"task","da');
    first.send('ta":{"projectId":"p1"}}\n\n: ping\n\ndata: not json\n\n');
    await vi.advanceTimersByTimeAsync(0);
    expect(events).toEqual([{ type: "task", data: { projectId: "p1" } }]);

    first.fail();
    await vi.advanceTimersByTimeAsync(1000);
    expect(calls).toHaveLength(2);
    second.send('data: {"type":"alert","data":{}}\r\n\r\n');
    await vi.advanceTimersByTimeAsync(0);
    expect(events).toHaveLength(2);
    stop();
  });

  it("counts a refused answer or one without a body as a failure", async () => {
    const { fetch, calls } = fakeFetch([
      () => Promise.resolve(new Response('{"error":"密钥无效"}', { status: 401 })),
      () => Promise.resolve(new Response(null, { status: 200 })),
    ]);
    const states: boolean[] = [];
    const stop = subscribe(
      "/api/stream",
      () => undefined,
      (open) => states.push(open),
      { fetch, connection: () => server },
    );
    await vi.advanceTimersByTimeAsync(1000 + 2000);
    stop();
    expect(calls).toHaveLength(3);
    expect(states).toEqual([false, false, false]);
  });

  it("picks up a rotated key of the same connection on reconnection", async () => {
    let current = server;
    const { fetch, calls } = fakeFetch([]);
    const stop = subscribe("/api/stream", () => undefined, undefined, { fetch, connection: () => current });
    await vi.advanceTimersByTimeAsync(0);
    current = { ...server, token: "tvk_two" };
    await vi.advanceTimersByTimeAsync(1000);
    stop();
    expect(calls.map((c) => new Headers(c.init.headers).get("Authorization"))).toEqual(["Bearer tvk_one", "Bearer tvk_two"]);
  });

  it("drops an open stream when its key is rotated and reopens it at once with the new key", async () => {
    let current = server;
    let changed: () => void = () => undefined;
    const first = openBody();
    const { fetch, calls } = fakeFetch([() => Promise.resolve(first.response), () => new Promise<Response>(() => undefined)]);
    const states: boolean[] = [];
    const stop = subscribe(
      "/api/stream",
      () => undefined,
      (open) => states.push(open),
      {
        fetch,
        connection: () => current,
        onConnectionChange: (listener) => {
          changed = listener;
          return () => undefined;
        },
      },
    );
    await vi.advanceTimersByTimeAsync(0);
    // another connection saved: the stream's own key is unchanged, so it stays open
    changed();
    await vi.advanceTimersByTimeAsync(0);
    expect(calls).toHaveLength(1);
    current = { ...server, token: "tvk_two" };
    changed();
    await vi.advanceTimersByTimeAsync(0);
    stop();
    expect(calls.map((c) => new Headers(c.init.headers).get("Authorization"))).toEqual(["Bearer tvk_one", "Bearer tvk_two"]);
    expect(calls[0].init.signal?.aborted).toBe(true);
    expect(states).toEqual([true, false]);
  });

  it("unsubscribe aborts the request in flight and stops reconnecting", async () => {
    const stream = openBody();
    const { fetch, calls } = fakeFetch([() => Promise.resolve(stream.response)]);
    const states: boolean[] = [];
    const stop = subscribe(
      "/api/stream",
      () => undefined,
      (open) => states.push(open),
      { fetch, connection: () => server },
    );
    await vi.advanceTimersByTimeAsync(0);
    const signal = calls[0].init.signal as AbortSignal;
    expect(signal.aborted).toBe(false);
    stop();
    expect(signal.aborted).toBe(true);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(calls).toHaveLength(1);
    expect(states).toEqual([true, false]);
  });

  it("unsubscribe during the back-off wait cancels the next attempt", async () => {
    const { fetch, calls } = fakeFetch([]);
    const stop = subscribe("/api/stream", () => undefined, undefined, { fetch, connection: () => server });
    await vi.advanceTimersByTimeAsync(500);
    stop();
    await vi.advanceTimersByTimeAsync(60_000);
    expect(calls).toHaveLength(1);
    expect(vi.getTimerCount()).toBe(0);
  });

  it("does nothing without an active connection", async () => {
    const { fetch } = fakeFetch([]);
    const stop = subscribe("/api/stream", () => undefined, undefined, { fetch, connection: () => null });
    await vi.advanceTimersByTimeAsync(5000);
    stop();
    expect(fetch).not.toHaveBeenCalled();
  });

  describe("with the demo connection", () => {
    it("registers with the demo backend and never touches the network", async () => {
      const listeners = new Set<(e: { type: string; data: unknown }) => void>();
      const demo: DemoBackend = {
        demoRequest: () => Promise.resolve(null),
        demoSubscribe: (_path, listener) => {
          listeners.add(listener);
          return () => listeners.delete(listener);
        },
      };
      const { fetch } = fakeFetch([]);
      const events: unknown[] = [];
      const states: boolean[] = [];
      const stop = subscribe(
        "/api/agent/sessions/s1/stream",
        (e) => events.push(e),
        (o) => states.push(o),
        {
          fetch,
          connection: () => ({ ...demoConnection }),
          loadDemo: () => Promise.resolve(demo),
        },
      );
      await vi.advanceTimersByTimeAsync(0);
      for (const l of listeners) l({ type: "delta", data: { text: "好" } });
      expect(events).toEqual([{ type: "delta", data: { text: "好" } }]);
      stop();
      expect(listeners.size).toBe(0);
      expect(fetch).not.toHaveBeenCalled();
      expect(states).toEqual([]);
    });

    it("reports false when the demo backend fails to load", async () => {
      const states: boolean[] = [];
      subscribe(
        "/api/stream",
        () => undefined,
        (o) => states.push(o),
        {
          connection: () => ({ ...demoConnection }),
          loadDemo: () => Promise.reject(new Error("chunk failed")),
        },
      );
      await vi.advanceTimersByTimeAsync(0);
      expect(states).toEqual([false]);
    });
  });
});
