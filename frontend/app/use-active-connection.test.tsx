import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { saveConnection, setActive } from "../core/connections/connection-store";
import { queryClient } from "../core/query/query-client";
import { useActiveConnection } from "./use-active-connection";

function Shown() {
  return <p>{useActiveConnection()?.name ?? "none"}</p>;
}

beforeEach(() => {
  localStorage.clear();
  queryClient.clear();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

it("leaves a web-token connection when it expires", () => {
  vi.useFakeTimers({ now: 1_780_000_000_000 });
  const c = saveConnection("临时", "https://a.example", "tvw_t", 1_780_000_000 + 60);
  setActive(c.id);
  render(<Shown />);
  expect(screen.getByText("临时")).toBeTruthy();
  act(() => vi.advanceTimersByTime(59_999));
  expect(screen.getByText("临时")).toBeTruthy();
  act(() => vi.advanceTimersByTime(1));
  expect(screen.getByText("none")).toBeTruthy();
});

it("follows a switch made in another window and drops what was read from the old server", () => {
  const a = saveConnection("甲", "https://a.example", "tvk_a");
  const b = saveConnection("乙", "https://b.example", "tvk_b");
  setActive(a.id);
  render(<Shown />);
  queryClient.setQueryData(["overview"], { from: "甲" });

  act(() => window.dispatchEvent(new StorageEvent("storage", { key: "tv.connections" })));
  expect(queryClient.getQueryData(["overview"])).toEqual({ from: "甲" }); // same server: kept

  setActive(b.id);
  act(() => window.dispatchEvent(new StorageEvent("storage", { key: "tv.active" })));
  expect(screen.getByText("乙")).toBeTruthy();
  expect(queryClient.getQueryData(["overview"])).toBeUndefined();
});

describe("a web token's expiry is not missed", () => {
  const start = 1_780_000_000_000;
  const DAY = 86_400_000;

  it("re-arms after a timer that fired early, so a 30-day token still expires", () => {
    vi.useFakeTimers({ now: start });
    const c = saveConnection("月度", "https://a.example", "tvw_t", start / 1000 + 30 * 86_400);
    setActive(c.id);
    render(<Shown />);
    act(() => vi.advanceTimersByTime(29 * DAY));
    expect(screen.getByText("月度")).toBeTruthy();
    act(() => vi.advanceTimersByTime(DAY));
    expect(screen.getByText("none")).toBeTruthy();
  });

  it.each([
    ["the window regains focus", () => window.dispatchEvent(new Event("focus"))],
    ["the page becomes visible", () => document.dispatchEvent(new Event("visibilitychange"))],
  ])("checks again when %s after the wall clock jumped past the expiry (sleep)", (_, wake) => {
    vi.useFakeTimers({ now: start });
    const c = saveConnection("临时", "https://a.example", "tvw_t", start / 1000 + 3600);
    setActive(c.id);
    render(<Shown />);
    // A machine that slept: the wall clock moves on, the timers do not.
    vi.setSystemTime(start + 2 * 3_600_000);
    expect(screen.getByText("临时")).toBeTruthy();
    act(wake);
    expect(screen.getByText("none")).toBeTruthy();
  });
});
