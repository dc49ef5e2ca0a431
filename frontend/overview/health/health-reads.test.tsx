import { QueryClientProvider, useQuery } from "@tanstack/react-query";
import { act, cleanup, render } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { saveConnection, setActive } from "../../core/connections/connection-store";
import { createQueryClient } from "../../core/query";
import { HEALTH, readLive } from "./health-queries";
import { useRefreshClock } from "./use-refresh-clock";

type Answer = { status: number; body: unknown } | "hang";
let answers: Record<string, Answer>;
const sent: string[] = [];

beforeEach(() => {
  localStorage.clear();
  setActive(saveConnection("港", "http://127.0.0.1:7241", "tvk").id);
  sent.length = 0;
  vi.stubGlobal(
    "fetch",
    vi.fn((url: string, init: RequestInit = {}) => {
      const key = `${init.method ?? "GET"} ${new URL(url).pathname}`;
      sent.push(key);
      const answer = answers[key] ?? { status: 404, body: { error: "not found" } };
      if (answer === "hang") {
        return new Promise((_resolve, reject) => init.signal?.addEventListener("abort", () => reject(new DOMException("aborted", "AbortError"))));
      }
      return Promise.resolve(new Response(JSON.stringify(answer.body), { status: answer.status }));
    }),
  );
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe("the live read", () => {
  const live = { server: { id: "s/1" }, samples: [], live: { total: 1, fresh: 1, lastRun: "" } };
  const detail = { server: { id: "s/1" }, samples: [] };
  it.each([
    ["a live answer of this server", { status: 200, body: live }, live, ["POST /api/servers/s%2F1/live"]],
    [
      "a live answer of another server",
      { status: 200, body: { ...live, server: { id: "s2" } } },
      detail,
      ["POST /api/servers/s%2F1/live", "GET /api/servers/s%2F1"],
    ],
    ["an answer without live data", { status: 200, body: detail }, detail, ["POST /api/servers/s%2F1/live", "GET /api/servers/s%2F1"]],
    ["a live path the server does not know", { status: 404, body: { error: "not found" } }, detail, ["POST /api/servers/s%2F1/live", "GET /api/servers/s%2F1"]],
    ["a failing live path", { status: 500, body: { error: "boom" } }, detail, ["POST /api/servers/s%2F1/live", "GET /api/servers/s%2F1"]],
  ])("%s", async (_name, post, expected, requests) => {
    answers = { "POST /api/servers/s%2F1/live": post, "GET /api/servers/s%2F1": { status: 200, body: detail } };
    expect(await readLive("s/1")).toEqual(expected);
    expect(sent).toEqual(requests);
  });

  it("a cancellation is passed on, not answered by the detail read", async () => {
    answers = { "POST /api/servers/s1/live": "hang" };
    const abort = new AbortController();
    const read = readLive("s1", abort.signal);
    abort.abort();
    await expect(read).rejects.toBeDefined();
    expect(sent).toEqual(["POST /api/servers/s1/live"]);
  });
});

describe("the refresh clock", () => {
  function Wall({ onNow }: { onNow: (now: number) => void }) {
    onNow(useRefreshClock());
    useQuery({ queryKey: [HEALTH, "slow"], queryFn: ({ signal }) => fetch("http://127.0.0.1:7241/slow", { signal }).then(() => 1), retry: false });
    useQuery({ queryKey: ["overview"], queryFn: () => fetch("http://127.0.0.1:7241/other").then(() => 1), retry: false, staleTime: Infinity });
    return null;
  }
  const setVisibility = (state: "visible" | "hidden") => {
    Object.defineProperty(document, "visibilityState", { value: state, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  };

  it("every 15 s refetches the health reads only, leaves a running read alone, and pauses while hidden", async () => {
    vi.useFakeTimers();
    answers = { "GET /slow": "hang", "GET /other": { status: 200, body: 1 } };
    const nows: number[] = [];
    const client = createQueryClient();
    render(
      <QueryClientProvider client={client}>
        <Wall onNow={(n) => nows.push(n)} />
      </QueryClientProvider>,
    );
    await act(async () => {});
    const slow = () => sent.filter((s) => s === "GET /slow").length;
    expect(slow()).toBe(1);
    await act(async () => vi.advanceTimersByTime(15_000));
    // still running: not cancelled and not sent again
    expect(slow()).toBe(1);
    expect(sent.filter((s) => s === "GET /other")).toHaveLength(1);
    expect(nows.at(-1)! - nows[0]).toBe(15_000);

    answers["GET /slow"] = { status: 200, body: 1 };
    client.cancelQueries({ queryKey: [HEALTH, "slow"] });
    await act(async () => {});
    await act(async () => vi.advanceTimersByTime(15_000));
    expect(slow()).toBe(2);

    setVisibility("hidden");
    await act(async () => vi.advanceTimersByTime(60_000));
    expect(slow()).toBe(2);
    // visible again: at once, then 15 s from then
    await act(async () => setVisibility("visible"));
    expect(slow()).toBe(3);
    await act(async () => vi.advanceTimersByTime(14_999));
    expect(slow()).toBe(3);
    await act(async () => vi.advanceTimersByTime(1));
    expect(slow()).toBe(4);
  });
});
