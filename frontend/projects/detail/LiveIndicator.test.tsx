import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, render, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { LiveIndicator } from "./LiveIndicator";
import { Failure, projectAnswer, stubServer } from "./test-project";

interface Pending {
  path: string;
  resolve: (answer: unknown) => void;
}

/** Live calls stay open until the test answers them. */
function setup(range = "24h") {
  const pending: Pending[] = [];
  const sent = stubServer((_, path) => new Promise((resolve) => pending.push({ path, resolve })));
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const ui = (r: string, id = "p1") => (
    <QueryClientProvider client={client}>
      <LiveIndicator scope="project" id={id} range={r} />
    </QueryClientProvider>
  );
  const view = render(ui(range));
  return { pending, sent, client, rerender: (r: string, id?: string) => view.rerender(ui(r, id)), unmount: view.unmount };
}

const text = () => document.querySelector(".project-live")?.textContent;
const live = (extra: Record<string, unknown> = {}) => ({
  ...projectAnswer("p1"),
  live: { total: 3, fresh: 3, lastRun: "2026-03-01T09:05:07+08:00", ...extra },
});

function setVisibility(state: "visible" | "hidden") {
  Object.defineProperty(document, "visibilityState", { configurable: true, get: () => state });
  document.dispatchEvent(new Event("visibilitychange"));
}

afterEach(() => {
  cleanup();
  setVisibility("visible");
  vi.unstubAllGlobals();
});

describe("LiveIndicator", () => {
  it("writes a good answer whole into the project query and sets the marker", async () => {
    const { pending, client } = setup("7d");
    expect(text()).toBe("采集中");
    await waitFor(() => expect(pending).toHaveLength(1));
    expect(pending[0].path).toBe("/api/projects/p1/live?range=7d");
    const answer = live();
    await act(async () => pending[0].resolve(answer));
    await waitFor(() => expect(text()).toMatch(/^LIVE5s \d\d:05:07$/));
    expect(document.querySelector(".project-live")?.hasAttribute("data-live")).toBe(true);
    expect(client.getQueryData(["project", "p1", "7d"])).toEqual(answer);
    expect(client.getQueryData(["live-project", "p1"])).toBe(true);
  });

  it.each([
    ["another project's answer", () => ({ ...projectAnswer("p2"), live: { total: 1, fresh: 1, lastRun: "" } }), "定时采集"],
    ["an answer without live", () => projectAnswer("p1"), "定时采集"],
    ["a 404", () => new Failure(404, "not found"), "定时采集"],
    ["a server error", () => new Failure(502, "bad gateway"), "连接中断"],
  ])("%s reads %s, is written nowhere and removes the marker", async (_, answer, reads) => {
    const { pending, client } = setup();
    client.setQueryData(["live-project", "p1"], true);
    await waitFor(() => expect(pending).toHaveLength(1));
    await act(async () => pending[0].resolve(answer()));
    await waitFor(() => expect(text()).toBe(reads));
    expect(client.getQueryData(["project", "p1", "24h"])).toBeUndefined();
    expect(client.getQueryData(["live-project", "p1"])).toBeUndefined();
  });

  it("reads 采样延迟 and is not live with 2 of 3 fresh", async () => {
    const { pending } = setup();
    await waitFor(() => expect(pending).toHaveLength(1));
    await act(async () => pending[0].resolve(live({ fresh: 2 })));
    await waitFor(() => expect(text()).toMatch(/^采样延迟/));
    expect(document.querySelector(".project-live")?.hasAttribute("data-live")).toBe(false);
  });

  it("never writes a late answer under the key of the range chosen since", async () => {
    const { pending, sent, client, rerender } = setup("24h");
    await waitFor(() => expect(pending).toHaveLength(1));
    rerender("7d");
    await waitFor(() => expect(pending).toHaveLength(2));
    expect(sent[0].signal?.aborted).toBe(true);
    // the 24 h call answers after all: it belongs to no running poller
    await act(async () => pending[0].resolve(live()));
    expect(client.getQueryData(["project", "p1", "7d"])).toBeUndefined();
    expect(client.getQueryData(["project", "p1", "24h"])).toBeUndefined();
    await act(async () => pending[1].resolve(live()));
    await waitFor(() => expect(client.getQueryData(["project", "p1", "7d"])).toBeDefined());
  });

  it("stops when the page is hidden and restarts with a call when it is shown", async () => {
    const { pending, sent, client } = setup();
    await waitFor(() => expect(pending).toHaveLength(1));
    await act(async () => pending[0].resolve(live()));
    await waitFor(() => expect(client.getQueryData(["live-project", "p1"])).toBe(true));
    act(() => setVisibility("hidden"));
    expect(client.getQueryData(["live-project", "p1"])).toBeUndefined();
    act(() => setVisibility("visible"));
    expect(text()).toBe("采集中");
    await waitFor(() => expect(sent).toHaveLength(2));
  });

  it("removes the marker when the page goes", async () => {
    const { pending, client, unmount } = setup();
    await waitFor(() => expect(pending).toHaveLength(1));
    await act(async () => pending[0].resolve(live()));
    await waitFor(() => expect(client.getQueryData(["live-project", "p1"])).toBe(true));
    unmount();
    expect(client.getQueryData(["live-project", "p1"])).toBeUndefined();
  });
});

describe("LiveIndicator under fake timers", () => {
  afterEach(() => vi.useRealTimers());

  it("after a 404 calls nothing for 30 s; showing the page again calls at once and clears the pause", async () => {
    vi.useFakeTimers();
    const calls: string[] = [];
    stubServer((_, path) => {
      calls.push(path);
      return new Failure(404, "not found");
    });
    const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
    render(
      <QueryClientProvider client={client}>
        <LiveIndicator scope="project" id="p1" range="24h" />
      </QueryClientProvider>,
    );
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(text()).toBe("定时采集");
    await act(() => vi.advanceTimersByTimeAsync(25_000));
    expect(calls).toHaveLength(1);
    await act(() => vi.advanceTimersByTimeAsync(5_000));
    expect(calls).toHaveLength(2);
    act(() => setVisibility("hidden"));
    await act(() => vi.advanceTimersByTimeAsync(60_000));
    expect(calls).toHaveLength(2);
    act(() => setVisibility("visible"));
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(calls).toHaveLength(3);
  });

  it("aborts a call after 9 s and reads 连接中断, with no second call meanwhile", async () => {
    vi.useFakeTimers();
    const sent = stubServer(() => new Promise(() => undefined));
    const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
    render(
      <QueryClientProvider client={client}>
        <LiveIndicator scope="project" id="p1" range="24h" />
      </QueryClientProvider>,
    );
    await act(() => vi.advanceTimersByTimeAsync(8_999));
    expect(sent).toHaveLength(1);
    expect(text()).toBe("采集中");
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(sent[0].signal?.aborted).toBe(true);
    expect(text()).toBe("连接中断");
    await act(() => vi.advanceTimersByTimeAsync(1_000));
    expect(sent).toHaveLength(2);
  });
});
