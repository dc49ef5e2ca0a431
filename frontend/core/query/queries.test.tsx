import { QueryClient, QueryClientProvider, QueryObserver, type QueryKey } from "@tanstack/react-query";
import { act, renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { saveConnection, setActive } from "../connections/connection-store";
import { agentStatusQueryOptions } from "./agent-status";
import { alertsQueryOptions } from "./alerts";
import { channelsQueryOptions } from "./channels";
import { countOf, firingAlertCountQueryOptions } from "./firing-alert-count";
import { overviewQueryOptions } from "./overview";
import { projectQueryOptions, useProject } from "./project";
import { checkRange, rangeFromSearch } from "./range";
import { createQueryClient } from "./query-client";
import { refresh } from "./refresh";
import { serversQueryOptions } from "./servers";
import { settingsQueryOptions } from "./settings";
import { tasksQueryOptions } from "./tasks";

type Pending = { url: string; signal?: AbortSignal; resolve: (body: unknown) => void };
let pending: Pending[];

beforeEach(() => {
  localStorage.clear();
  setActive(saveConnection("港", "http://127.0.0.1:7241", "tvk").id);
  pending = [];
  vi.stubGlobal(
    "fetch",
    vi.fn(
      (url: string, init: RequestInit = {}) =>
        new Promise<Response>((resolve, reject) => {
          init.signal?.addEventListener("abort", () => reject(init.signal?.reason));
          pending.push({ url, signal: init.signal ?? undefined, resolve: (body) => resolve(new Response(JSON.stringify(body))) });
        }),
    ),
  );
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

describe("shared queries", () => {
  it.each<[string, { queryKey: QueryKey; refetchInterval?: unknown }, QueryKey, string, unknown]>([
    ["overview", overviewQueryOptions(), ["overview"], "/api/overview", 60_000],
    ["firing count", firingAlertCountQueryOptions(), ["alerts", "firing", "count"], "/api/alerts?status=firing&count=1", 60_000],
    ["project", projectQueryOptions("p 1", "7d"), ["project", "p 1", "7d"], "/api/projects/p%201?range=7d", 60_000],
    ["servers", serversQueryOptions(), ["servers"], "/api/servers", 60_000],
    ["alerts of a status", alertsQueryOptions("firing"), ["alerts", "firing"], "/api/alerts?status=firing", undefined],
    ["alerts of every status", alertsQueryOptions(""), ["alerts", ""], "/api/alerts?status=", undefined],
    ["channels", channelsQueryOptions(), ["channels"], "/api/channels", undefined],
    ["settings", settingsQueryOptions(), ["settings"], "/api/settings", undefined],
    ["agent status", agentStatusQueryOptions(), ["agent-status"], "/api/agent/status", false],
    ["agent status, polled", agentStatusQueryOptions(true), ["agent-status"], "/api/agent/status", 2_000],
    ["tasks", tasksQueryOptions("p1"), ["tasks", "p1"], "/api/tasks?project=p1&limit=200", undefined],
  ])("%s", async (_name, options, key, path, interval) => {
    expect(options.queryKey).toEqual(key);
    expect(options.refetchInterval).toBe(interval);
    const client = createQueryClient();
    void client.fetchQuery(options as Parameters<typeof client.fetchQuery>[0]);
    await vi.waitFor(() => expect(pending).toHaveLength(1));
    expect(pending[0].url).toBe("http://127.0.0.1:7241" + path);
  });

  it.each<[unknown, number]>([
    [[{ id: "a" }, { id: "b" }], 2],
    [{ count: 5 }, 5],
    [{ count: "5" }, 0],
    [null, 0],
    ["oops", 0],
  ])("firing count of %j is %d", (answer, count) => {
    expect(countOf(answer)).toBe(count);
  });

  it.each([
    ["?range=7d", "7d"],
    ["?range=2d", "24h"],
    ["?range=", "24h"],
    ["", "24h"],
    ["?tab=alerts&range=30d", "30d"],
  ])("range of %j is %s", (search, range) => {
    expect(rangeFromSearch(search)).toBe(range);
    expect(checkRange(range)).toBe(range);
  });
});

function wrapper(client: QueryClient) {
  return ({ children }: { children: ReactNode }) => <QueryClientProvider client={client}>{children}</QueryClientProvider>;
}

const project = (id: string, range: string) => ({ summary: { project: { id, name: id } }, range });

describe("project query", () => {
  it("keeps the same project on screen while another range loads, never another project", async () => {
    const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
    const { result, rerender } = renderHook(({ id, range }) => useProject(id, range), {
      wrapper: wrapper(client),
      initialProps: { id: "p1", range: "24h" },
    });
    await waitFor(() => expect(pending).toHaveLength(1));
    act(() => pending[0].resolve(project("p1", "24h")));
    await waitFor(() => expect(result.current.data).toEqual(project("p1", "24h")));

    rerender({ id: "p1", range: "7d" });
    expect(result.current.data).toEqual(project("p1", "24h"));
    expect(result.current.isPlaceholderData).toBe(true);
    await waitFor(() => expect(pending).toHaveLength(2));
    act(() => pending[1].resolve(project("p1", "7d")));
    await waitFor(() => expect(result.current.data).toEqual(project("p1", "7d")));

    rerender({ id: "p2", range: "7d" });
    expect(result.current.data).toBeUndefined();
    expect(result.current.isPending).toBe(true);
  });

  it("aborts a superseded read and stays idle without an id", async () => {
    const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
    const { rerender } = renderHook(({ id, range }) => useProject(id, range), {
      wrapper: wrapper(client),
      initialProps: { id: "p1" as string | null, range: "24h" },
    });
    await waitFor(() => expect(pending).toHaveLength(1));
    rerender({ id: "p1", range: "1h" });
    await waitFor(() => expect(pending).toHaveLength(2));
    expect(pending[0].signal?.aborted).toBe(true);
    expect(pending[1].signal?.aborted).toBe(false);

    rerender({ id: null, range: "1h" });
    await act(async () => undefined);
    expect(pending).toHaveLength(2);
  });
});

describe("cache defaults and refresh", () => {
  it("retries a failed read once, one second later", async () => {
    vi.useFakeTimers();
    const client = createQueryClient();
    const queryFn = vi.fn(() => Promise.reject(new Error("HTTP 500")));
    const observer = new QueryObserver(client, { queryKey: ["settings"], queryFn });
    const off = observer.subscribe(() => undefined);
    await vi.advanceTimersByTimeAsync(999);
    expect(queryFn).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(queryFn).toHaveBeenCalledTimes(2);
    await vi.advanceTimersByTimeAsync(10_000);
    expect(queryFn).toHaveBeenCalledTimes(2);
    expect(observer.getCurrentResult().status).toBe("error");
    off();
  });

  it("counts an answer fresh for 10 s and keeps an unused one for 5 minutes", async () => {
    vi.useFakeTimers();
    const client = createQueryClient();
    const queryFn = vi.fn(() => Promise.resolve(1));
    await client.fetchQuery({ queryKey: ["channels"], queryFn });
    await vi.advanceTimersByTimeAsync(9_999);
    await client.fetchQuery({ queryKey: ["channels"], queryFn });
    expect(queryFn).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(2);
    await client.fetchQuery({ queryKey: ["channels"], queryFn });
    expect(queryFn).toHaveBeenCalledTimes(2);
    await vi.advanceTimersByTimeAsync(5 * 60_000 - 1);
    expect(client.getQueryData(["channels"])).toBe(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(client.getQueryData(["channels"])).toBeUndefined();
  });

  it("marks every read of the named families stale, and nothing else", () => {
    const client = new QueryClient();
    for (const key of [["alerts", "firing", "count"], ["alerts", ""], ["overview"], ["project", "p1", "24h"], ["alerts-x"]]) {
      client.setQueryData(key, 1);
    }
    void refresh(["alerts", "project"], client);
    const stale = client
      .getQueryCache()
      .getAll()
      .filter((q) => q.state.isInvalidated)
      .map((q) => q.queryKey);
    expect(stale).toEqual([
      ["alerts", "firing", "count"],
      ["alerts", ""],
      ["project", "p1", "24h"],
    ]);
  });
});
