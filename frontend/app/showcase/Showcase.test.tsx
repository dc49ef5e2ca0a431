import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { Showcase } from "./Showcase";

const scrollCalls: ScrollToOptions[] = [];

function mockReducedMotion(reduce: boolean) {
  window.matchMedia = ((query: string) => ({
    matches: reduce && query.includes("reduced-motion"),
    media: query,
    addEventListener: () => {},
    removeEventListener: () => {},
  })) as unknown as typeof window.matchMedia;
}

beforeEach(() => {
  vi.useFakeTimers();
  scrollCalls.length = 0;
  HTMLElement.prototype.scrollTo = function (options: ScrollToOptions) {
    scrollCalls.push(options);
  } as typeof HTMLElement.prototype.scrollTo;
  mockReducedMotion(false);
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const pressed = () =>
  screen
    .getAllByRole("button")
    .filter((b) => b.getAttribute("aria-pressed") === "true")
    .map((b) => b.textContent);

const visibleCards = () =>
  [...document.querySelectorAll(".showcase-card")].filter((c) => c.getAttribute("aria-hidden") !== "true").map((c) => c.querySelector("h3")?.textContent);

describe("showcase", () => {
  it("turns a card every 7 s, wrapping to the first, and only the current card is exposed", () => {
    render(<Showcase />);
    expect(pressed()).toEqual(["项目访问趋势"]);
    expect(visibleCards()).toEqual(["项目访问趋势"]);
    act(() => vi.advanceTimersByTime(6999));
    expect(pressed()).toEqual(["项目访问趋势"]);
    act(() => vi.advanceTimersByTime(1));
    expect(pressed()).toEqual(["服务器负载"]);
    expect(visibleCards()).toEqual(["服务器负载"]);
    expect(scrollCalls.at(-1)?.behavior).toBe("smooth");
    act(() => vi.advanceTimersByTime(7000));
    expect(pressed()).toEqual(["异常追踪"]);
    act(() => vi.advanceTimersByTime(7000));
    expect(pressed()).toEqual(["项目访问趋势"]);
  });

  it("does not turn while the pointer rests over it, and turns 7 s after it leaves", () => {
    render(<Showcase />);
    const root = screen.getByRole("region", { name: "示例" });
    fireEvent.pointerEnter(root, { pointerType: "mouse" });
    act(() => vi.advanceTimersByTime(30_000));
    expect(pressed()).toEqual(["项目访问趋势"]);
    fireEvent.pointerLeave(root, { pointerType: "mouse" });
    act(() => vi.advanceTimersByTime(7000));
    expect(pressed()).toEqual(["服务器负载"]);
  });

  it("wraps with the previous and next buttons, and pauses and resumes", () => {
    render(<Showcase />);
    fireEvent.click(screen.getByRole("button", { name: "上一项" }));
    expect(pressed()).toEqual(["异常追踪"]);
    fireEvent.click(screen.getByRole("button", { name: "下一项" }));
    expect(pressed()).toEqual(["项目访问趋势"]);
    fireEvent.click(screen.getByRole("button", { name: "服务器负载" }));
    expect(pressed()).toEqual(["服务器负载"]);

    fireEvent.click(screen.getByRole("button", { name: "暂停轮播" }));
    act(() => vi.advanceTimersByTime(30_000));
    expect(pressed()).toEqual(["服务器负载"]);
    fireEvent.click(screen.getByRole("button", { name: "自动轮播" }));
    act(() => vi.advanceTimersByTime(7000));
    expect(pressed()).toEqual(["异常追踪"]);
  });

  it("starts paused under reduced motion and moves without smooth scrolling", () => {
    mockReducedMotion(true);
    render(<Showcase />);
    expect(screen.getByRole("button", { name: "自动轮播" })).toBeTruthy();
    act(() => vi.advanceTimersByTime(30_000));
    expect(pressed()).toEqual(["项目访问趋势"]);
    fireEvent.click(screen.getByRole("button", { name: "下一项" }));
    expect(scrollCalls.at(-1)?.behavior).toBe("auto");
  });

  it("pauses at the first touch on the track", () => {
    render(<Showcase />);
    fireEvent.touchStart(document.querySelector(".showcase-track")!);
    expect(screen.getByRole("button", { name: "自动轮播" })).toBeTruthy();
    act(() => vi.advanceTimersByTime(30_000));
    expect(pressed()).toEqual(["项目访问趋势"]);
  });

  it("a smooth scroll chooses none of the cards it passes; a touch on the track takes over", () => {
    render(<Showcase />);
    const el = document.querySelector<HTMLElement>(".showcase-track")!;
    Object.defineProperty(el, "clientWidth", { value: 400, configurable: true });
    const scrollTo = (left: number) => {
      el.scrollLeft = left;
      fireEvent.scroll(el);
    };
    fireEvent.click(screen.getByRole("button", { name: "上一项" }));
    scrollTo(120); // on its way from the first card to the third
    expect(pressed()).toEqual(["异常追踪"]);
    fireEvent.click(screen.getByRole("button", { name: "下一项" }));
    expect(pressed()).toEqual(["项目访问趋势"]);
    scrollTo(0);
    expect(pressed()).toEqual(["项目访问趋势"]);
    scrollTo(800); // arrived: the position counts again
    expect(pressed()).toEqual(["异常追踪"]);

    fireEvent.click(screen.getByRole("button", { name: "服务器负载" }));
    fireEvent.touchStart(el);
    scrollTo(0);
    expect(pressed()).toEqual(["项目访问趋势"]);
  });

  it("follows the scroll position", () => {
    render(<Showcase />);
    const el = document.querySelector<HTMLElement>(".showcase-track")!;
    Object.defineProperty(el, "clientWidth", { value: 400, configurable: true });
    el.scrollLeft = 790;
    fireEvent.scroll(el);
    expect(pressed()).toEqual(["异常追踪"]);
  });
});
