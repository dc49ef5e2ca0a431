import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, expect, it, vi } from "vitest";
import { widgetsPausedAtLoad } from "./paused";
import { WidgetSandbox } from "./WidgetSandbox";

vi.mock("./paused", () => ({ widgetsPausedAtLoad: vi.fn(() => false) }));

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
  vi.restoreAllMocks();
  vi.mocked(widgetsPausedAtLoad).mockReturnValue(false);
  observers = [];
});

/** Lays every element out at `top` px (jsdom lays nothing out). */
const placeAt = (top: number) => vi.spyOn(Element.prototype, "getBoundingClientRect").mockReturnValue(new DOMRect(0, top, 300, 240));

it("stands a skeleton of the requested height until scrolled into view, then loads the host and mounts the frame", async () => {
  vi.stubGlobal("IntersectionObserver", FakeObserver);
  placeAt(5000);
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

it("mounts the frame at once when it is near the viewport from the start", async () => {
  vi.stubGlobal("IntersectionObserver", FakeObserver);
  placeAt(window.innerHeight + 150);
  const { container } = render(<WidgetSandbox code="function Widget() { return null; }" />);
  // no observer report needed: the frame is there once the host module has loaded
  await vi.waitFor(() => expect(container.querySelector("iframe")?.title).toBe("自定义组件"), { timeout: 10_000 });
  expect(observers.every((o) => o.disconnected)).toBe(true);
});

it("in a load with code widgets paused, shows the pause until its own 运行 is pressed, then mounts that frame alone", async () => {
  vi.mocked(widgetsPausedAtLoad).mockReturnValue(true);
  const { container } = render(
    <>
      <WidgetSandbox code="function Widget() { while (true) {} }" title="卡住" />
      <WidgetSandbox code="function Widget() { return null; }" title="其他" />
    </>,
  );
  const view = within(container);
  expect(view.getAllByText("自定义组件已暂停")).toHaveLength(2);
  expect(container.querySelector("iframe")).toBeNull();
  fireEvent.click(view.getAllByRole("button", { name: "运行" })[1]);
  expect(await view.findByTitle("自定义组件", undefined, { timeout: 10_000 })).toBeInstanceOf(HTMLIFrameElement);
  expect(container.querySelectorAll("iframe")).toHaveLength(1);
  const [stuck, other] = container.querySelectorAll(".widget-sandbox");
  expect(stuck.textContent).toBe("自定义组件已暂停运行");
  expect(other.querySelector("iframe")).not.toBeNull();
});
