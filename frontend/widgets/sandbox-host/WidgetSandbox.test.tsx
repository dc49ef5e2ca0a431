import { act, render, screen } from "@testing-library/react";
import { afterEach, expect, it, vi } from "vitest";
import { WidgetSandbox } from "./WidgetSandbox";

let observers: { callback: IntersectionObserverCallback; disconnected: boolean }[] = [];

class FakeObserver {
  entry: { callback: IntersectionObserverCallback; disconnected: boolean };
  constructor(callback: IntersectionObserverCallback) {
    this.entry = { callback, disconnected: false };
    observers.push(this.entry);
  }
  observe() {}
  disconnect() {
    this.entry.disconnected = true;
  }
}

afterEach(() => {
  vi.unstubAllGlobals();
  observers = [];
});

it("stands a skeleton of the requested height until scrolled into view, then loads the host and mounts the frame", async () => {
  vi.stubGlobal("IntersectionObserver", FakeObserver);
  const { container } = render(<WidgetSandbox code="function Widget() { return null; }" height={240} />);
  const skeleton = screen.getByRole("status", { name: "正在加载组件" });
  expect((skeleton.firstElementChild as HTMLElement).style.height).toBe("240px");
  expect(container.querySelector("iframe")).toBeNull();

  const live = observers.filter((o) => !o.disconnected);
  act(() => live.forEach((o) => o.callback([{ isIntersecting: false } as IntersectionObserverEntry], {} as IntersectionObserver)));
  expect(container.querySelector("iframe")).toBeNull();
  act(() => live.forEach((o) => o.callback([{ isIntersecting: true } as IntersectionObserverEntry], {} as IntersectionObserver)));
  expect(await screen.findByTitle("自定义组件", undefined, { timeout: 10_000 })).toBeInstanceOf(HTMLIFrameElement);
  expect(observers.every((o) => o.disconnected)).toBe(true);
});
