import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { stubServer } from "../core/api/fetch-stub";
import { activeConnection } from "../core/connections";
import { QueryProvider, queryClient } from "../core/query";
import { readSettings } from "./read-settings";
import { GIVE_UP_MS, GIVE_UP_TEXT } from "./upgrade-state";
import { UpgradeBox } from "./UpgradeBox";

// The upgrade box's following under fake time: the ten-minute give-up, and that it stays given up.
const settings = readSettings({ version: "1.0", updateAPI: true });
const stuck = { phase: "downloading", current: "1.0", target: "1.1", latest: "1.1", message: "正在下载…" };

beforeEach(() => {
  vi.useFakeTimers();
  queryClient.clear();
  sessionStorage.clear();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const updateReads = (calls: { path: string }[]) => calls.filter((c) => c.path.startsWith("/api/update")).length;

describe("following a server upgrade", () => {
  it("gives up after ten minutes without a change, shows why, and neither adopts nor polls the same upgrade again", async () => {
    const server = stubServer({ "GET /api/update": stuck });
    const id = activeConnection()!.id;
    sessionStorage.setItem("tv.upgrade." + id, "1.1");
    render(
      <QueryProvider>
        <UpgradeBox connectionId={id} demo={false} settings={settings} />
      </QueryProvider>,
    );
    await act(() => vi.advanceTimersByTimeAsync(10));
    expect(screen.getByRole("status").textContent).toBe("正在下载…");
    // polled without ?check=1 while the version is followed
    expect(server.calls.every((c) => c.path === "/api/update")).toBe(true);

    await act(() => vi.advanceTimersByTimeAsync(GIVE_UP_MS));
    expect(screen.getByRole("alert").textContent).toBe(GIVE_UP_TEXT);
    expect(sessionStorage.getItem("tv.upgrade." + id)).toBe(null);
    expect(screen.queryByRole("status")).toBe(null);

    const reads = updateReads(server.calls);
    await act(() => vi.advanceTimersByTimeAsync(60_000));
    expect(updateReads(server.calls)).toBe(reads);
    expect(screen.getByRole("alert").textContent).toBe(GIVE_UP_TEXT);
    expect(sessionStorage.getItem("tv.upgrade." + id)).toBe(null);
  });

  it("adopts an upgrade started elsewhere and clears it once done", async () => {
    const server = stubServer({ "GET /api/update": stuck, "GET /api/update?check=1": stuck });
    const id = activeConnection()!.id;
    render(
      <QueryProvider>
        <UpgradeBox connectionId={id} demo={false} settings={settings} />
      </QueryProvider>,
    );
    await act(() => vi.advanceTimersByTimeAsync(10));
    expect(sessionStorage.getItem("tv.upgrade." + id)).toBe("1.1");
    server.answer("GET /api/update", { ...stuck, phase: "done", current: "1.1", message: "已升级" });
    await act(() => vi.advanceTimersByTimeAsync(2_100));
    expect(screen.getByRole("button", { name: "刷新客户端" })).toBeTruthy();
    expect(sessionStorage.getItem("tv.upgrade." + id)).toBe(null);
  });
});
