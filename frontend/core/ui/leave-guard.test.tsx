import { cleanup, fireEvent, render, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { confirmLeave, useLeaveGuard } from "./leave-guard";

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe("useLeaveGuard", () => {
  it("asks before a link leaves and stops it on no; lets jumps, new windows and modified clicks pass", () => {
    const guard = renderHook(({ q }) => useLeaveGuard(q), { initialProps: { q: "有未保存的修改，确定离开？" as string | null } });
    const followed: string[] = [];
    const { getByText } = render(
      // What reaches the page's own handlers (the router's links); jsdom itself cannot navigate.
      <div
        onClick={(e) => {
          followed.push((e.target as HTMLElement).textContent ?? "");
          e.preventDefault();
        }}
      >
        <a href="/overview">总控台</a>
        <a href="#fn-1">脚注</a>
        <a href="https://example.com" target="_blank" rel="noreferrer">
          外链
        </a>
      </div>,
    );
    const confirm = vi.spyOn(window, "confirm").mockReturnValue(false);
    for (const name of ["总控台", "脚注", "外链"]) fireEvent.click(getByText(name));
    fireEvent.click(getByText("总控台"), { ctrlKey: true });
    expect(confirm).toHaveBeenCalledTimes(1);
    expect(followed).toEqual(["脚注", "外链", "总控台"]);
    expect(confirmLeave(() => false)).toBe(false);

    confirm.mockReturnValue(true);
    fireEvent.click(getByText("总控台"));
    expect(followed).toEqual(["脚注", "外链", "总控台", "总控台"]);

    guard.rerender({ q: null });
    confirm.mockClear();
    fireEvent.click(getByText("总控台"));
    expect(confirm).not.toHaveBeenCalled();
    expect(confirmLeave(() => false)).toBe(true);
  });

  it("warns when the window would close while work is unsaved", () => {
    const guard = renderHook(() => useLeaveGuard("确定离开？"));
    const unload = new Event("beforeunload", { cancelable: true });
    window.dispatchEvent(unload);
    expect(unload.defaultPrevented).toBe(true);
    guard.unmount();
    const later = new Event("beforeunload", { cancelable: true });
    window.dispatchEvent(later);
    expect(later.defaultPrevented).toBe(false);
  });
});
