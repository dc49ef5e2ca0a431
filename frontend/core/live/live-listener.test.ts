import { QueryClient, QueryObserver } from "@tanstack/react-query";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { StreamMessage } from "../stream/parse-events";
import { startLiveListener } from "./live-listener";
import { RefreshQueue } from "./refresh-queue";

function setup(pageHidden = () => false, pageFocused = () => true) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const invalidate = vi.spyOn(client, "invalidateQueries");
  const toast = vi.fn();
  const unsubscribe = vi.fn();
  let emit: (event: StreamMessage) => void = () => undefined;
  let onConnection: ((open: boolean) => void) | undefined;
  const onConnected = vi.fn();
  const subscribe = vi.fn((_path: string, onEvent: (e: StreamMessage) => void, cb?: (open: boolean) => void) => {
    emit = onEvent;
    onConnection = cb;
    return unsubscribe;
  });
  const notify = vi.fn();
  const stop = startLiveListener({ client, subscribe, toast, onConnected, pageHidden, pageFocused, notify });
  const refreshed = () => invalidate.mock.calls.map(([filters]) => filters?.queryKey);
  return {
    client,
    invalidate,
    toast,
    notify,
    unsubscribe,
    subscribe,
    emit: (e: unknown) => emit(e as StreamMessage),
    stop,
    refreshed,
    onConnected,
    connection: (o: boolean) => onConnection?.(o),
  };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("live-update listener", () => {
  it("listens on /api/stream and passes the stream state to the shell", () => {
    const t = setup();
    expect(t.subscribe.mock.calls[0][0]).toBe("/api/stream");
    t.connection(true);
    t.connection(false);
    expect(t.onConnected.mock.calls).toEqual([[true], [false]]);
  });

  it("turns ten metrics events within 5 s into one refresh per key", () => {
    const t = setup();
    for (let i = 0; i < 10; i++) {
      t.emit({ type: "metrics", data: { projectId: "p1" } });
      vi.advanceTimersByTime(450);
    }
    expect(t.refreshed()).toEqual([]); // 4.5 s in: still waiting
    vi.advanceTimersByTime(500);
    expect(t.refreshed()).toEqual([["overview"], ["project", "p1"]]);
    vi.advanceTimersByTime(60_000);
    expect(t.invalidate).toHaveBeenCalledTimes(2);
  });

  it("refreshes alerts on the fast queue and toasts only a first firing", () => {
    const t = setup();
    t.emit({ type: "alert", data: { projectId: "p1", status: "firing", count: 2, title: "磁盘将满" } });
    expect(t.toast).not.toHaveBeenCalled();
    t.emit({ type: "alert", data: { projectId: "p1", status: "firing", count: 1, title: "CPU 过高" } });
    expect(t.toast.mock.calls).toEqual([["告警：CPU 过高", "error"]]);
    vi.advanceTimersByTime(599);
    expect(t.refreshed()).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(t.refreshed()).toEqual([["overview"], ["alerts"], ["project", "p1"]]);
  });

  it.each<[string, boolean, boolean, number]>([
    // name, page hidden, page focused, notifications
    ["in view: the toast alone", false, true, 0],
    ["hidden: the toast and a notification", true, false, 1],
    ["visible behind another window: the toast and a notification", false, false, 1],
  ])("a first firing %s", (_name, hidden, focused, notified) => {
    const t = setup(
      () => hidden,
      () => focused,
    );
    t.emit({ type: "alert", data: { id: "al_1", projectId: "p1", status: "firing", count: 1, title: "CPU 过高" } });
    t.emit({ type: "alert", data: { id: "al_1", projectId: "p1", status: "firing", count: 2, title: "CPU 过高" } });
    expect(t.toast).toHaveBeenCalledTimes(1);
    expect(t.notify).toHaveBeenCalledTimes(notified);
  });

  it("names the project and its alerts tab in the notification, as far as the cache knows it", () => {
    const t = setup(() => true);
    t.client.setQueryData(["overview"], { projects: [{ project: { id: "a/b", name: "支付网关" } }, null, { project: { id: 5 } }] });
    t.emit({ type: "alert", data: { id: "al_1", projectId: "a/b", status: "firing", count: 1, title: "<b>CPU</b>" } });
    t.emit({ type: "alert", data: { id: "al_2", projectId: "gone", status: "firing", count: 1, title: "磁盘" } });
    t.emit({ type: "alert", data: { id: { x: 1 }, status: "firing", count: 1 } });
    expect(t.notify.mock.calls).toEqual([
      [{ title: "告警：<b>CPU</b>", body: "支付网关", tag: "al_1", path: "/projects/a%2Fb/alerts" }],
      [{ title: "告警：磁盘", body: "", tag: "al_2", path: "/projects/gone/alerts" }],
      [{ title: "告警：", body: "", tag: "", path: "/alerts" }],
    ]);
  });

  it.each<[string, boolean, boolean, { type: string; data: unknown }, unknown[][]]>([
    // name, page hidden, live project page open, event, families refreshed after 5 s
    ['a change of external keys refreshes only "external-keys"', false, false, { type: "changed", data: { kind: "external-keys" } }, [["external-keys"]]],
    ["a visible live project page is left to its own polling", false, true, { type: "metrics", data: { projectId: "p1" } }, [["overview"]]],
    [
      "a live project is refreshed while the page is hidden",
      true,
      true,
      { type: "collector", data: { projectId: "p1", id: "c1" } },
      [["overview"], ["project", "p1"], ["monitor-history", "c1"], ["cpu-history", "p1"]],
    ],
  ])("%s", (_name, hidden, live, event, refreshed) => {
    const t = setup(() => hidden);
    if (live) t.client.setQueryData(["live-project", "p1"], true);
    t.emit(event);
    vi.advanceTimersByTime(5_000);
    expect(t.refreshed()).toEqual(refreshed);
  });

  it("never cancels a fetch already in flight", async () => {
    const t = setup();
    const signals: AbortSignal[] = [];
    t.client.setQueryData(["overview"], { kpi: { openAlerts: 0 } }); // a refetch, not a first load
    const observer = new QueryObserver(t.client, {
      queryKey: ["overview"],
      queryFn: ({ signal }) => {
        signals.push(signal);
        return new Promise(() => undefined); // a slow server
      },
    });
    const off = observer.subscribe(() => undefined);
    await vi.advanceTimersByTimeAsync(0);
    expect(signals).toHaveLength(1);
    for (let i = 0; i < 50; i++) t.emit({ type: "metrics", data: {} });
    await vi.advanceTimersByTimeAsync(5_000);
    expect(t.invalidate).toHaveBeenCalled();
    expect(signals).toHaveLength(1);
    expect(signals[0].aborted).toBe(false);
    off();
  });

  it("stop unsubscribes and drops refreshes still waiting", () => {
    const t = setup();
    t.emit({ type: "metrics", data: { projectId: "p1" } });
    t.emit({ type: "task", data: { projectId: "p1" } });
    t.stop();
    expect(t.unsubscribe).toHaveBeenCalledTimes(1);
    vi.advanceTimersByTime(10_000);
    expect(t.invalidate).not.toHaveBeenCalled();
    expect(vi.getTimerCount()).toBe(0);
  });
});

describe("RefreshQueue", () => {
  it("starts one timer for a batch and a new one after it fired", () => {
    const batches: (readonly string[])[][] = [];
    const queue = new RefreshQueue(600, (keys) => batches.push(keys));
    queue.add("overview");
    queue.add("project", "p1");
    queue.add("overview");
    queue.add("project", "p1");
    queue.add("project");
    expect(queue.size).toBe(3);
    expect(vi.getTimerCount()).toBe(1);
    vi.advanceTimersByTime(600);
    queue.add("overview");
    vi.advanceTimersByTime(600);
    expect(batches).toEqual([[["overview"], ["project", "p1"], ["project"]], [["overview"]]]);
  });
});
