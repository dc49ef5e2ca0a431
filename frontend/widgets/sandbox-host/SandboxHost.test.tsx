import { act, fireEvent, render } from "@testing-library/react";
import { useLayoutEffect } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import SandboxHost, { NAVIGATED, type SandboxHostProps } from "./SandboxHost";

const base: SandboxHostProps = { code: "function Widget() { return null; }", data: { v: 1, list: [1, 2] }, title: "访问", unit: "次", height: 200 };

function mount(props: SandboxHostProps = base) {
  const view = render(<SandboxHost {...props} />);
  const frame = () => view.container.querySelector("iframe");
  return { ...view, frame, srcdoc: () => frame()!.getAttribute("srcdoc") };
}

/** A message as the frame would post it (or someone else, with `source`). */
function post(source: unknown, data: unknown, ports: unknown[] = [], origin = "null") {
  const event = new MessageEvent("message", { data, origin });
  Object.defineProperty(event, "source", { value: source });
  Object.defineProperty(event, "ports", { value: ports });
  act(() => {
    window.dispatchEvent(event);
  });
}

const fakePort = () => ({ close: vi.fn(), postMessage: vi.fn() });

afterEach(() => document.documentElement.removeAttribute("data-theme"));

describe("sandbox host frame", () => {
  it("is an inline, script-only sandbox without referrer, titled by mode", () => {
    const { frame } = mount();
    const f = frame()!;
    expect(f.getAttribute("sandbox")).toBe("allow-scripts");
    expect(f.getAttribute("referrerpolicy")).toBe("no-referrer");
    expect(f.title).toBe("自定义组件");
    expect(f.getAttribute("allow")).toMatch(/camera 'none'.*microphone 'none'.*geolocation 'none'.*clipboard-read 'none'.*fullscreen 'none'/);
    expect(f.style.height).toBe("200px");
    const doc = new DOMParser().parseFromString(f.getAttribute("srcdoc")!, "text/html");
    expect(JSON.parse(doc.getElementById("payload")!.textContent!)).toMatchObject({ title: "访问", unit: "次" });
    expect(mount({ ...base, page: true }).frame()!.title).toBe("自定义看板");
  });

  it.each([
    ["the code", { code: "function Widget() { return 1; }" }],
    ["the title", { title: "别的" }],
    ["the unit", { unit: "ms" }],
    ["the height", { height: 300 }],
    ["board mode", { page: true }],
    ["the data by value", { data: { v: 2, list: [1, 2] } }],
  ])("rebuilds the document when %s changes", (_name, change) => {
    const { srcdoc, rerender } = mount();
    const before = srcdoc();
    rerender(<SandboxHost {...base} {...change} />);
    expect(srcdoc()).not.toBe(before);
  });

  it.each([
    ["equal data in a new object, keys in another order", { data: { list: [1, 2], v: 1 } }, false],
    ["new callbacks", { onResult: () => undefined }, false],
    ["board data", { page: true, data: { v: 9 } }, true],
  ])("keeps the document for %s", (_name, change, page) => {
    const { srcdoc, rerender } = mount({ ...base, page });
    const before = srcdoc();
    rerender(<SandboxHost {...base} page={page} {...change} />);
    expect(srcdoc()).toBe(before);
  });

  it("rebuilds with the theme when the root's data-theme changes", async () => {
    const { srcdoc } = mount();
    expect(srcdoc()).toContain('"scheme":"light"');
    await act(async () => document.documentElement.setAttribute("data-theme", "dark"));
    expect(srcdoc()).toContain('"scheme":"dark"');
  });

  it("takes heights and results only from its own frame", () => {
    const onResult = vi.fn();
    const { frame } = mount({ ...base, height: undefined, onResult });
    const own = frame()!.contentWindow;
    expect(frame()!.style.height).toBe("120px");
    post(own, { type: "widget-height", height: 480 });
    expect(frame()!.style.height).toBe("480px");
    post(window, { type: "widget-height", height: 900 });
    post(own, { type: "widget-height", height: 700 }, [], "http://evil.test");
    post(own, { type: "widget-height", height: Infinity });
    expect(frame()!.style.height).toBe("480px");
    post(own, { type: "widget-result", error: "坏了" });
    post({}, { type: "widget-result", error: "forged" });
    expect(onResult.mock.calls).toEqual([["坏了"]]);
  });

  it("in board mode keeps one port, closes the one it replaces and sends the data through it", () => {
    const { frame, rerender, unmount } = mount({ ...base, page: true });
    const own = frame()!.contentWindow;
    const first = fakePort();
    const second = fakePort();
    post(own, { type: "board-ready" }, [first]);
    expect(first.postMessage).toHaveBeenLastCalledWith(base.data);
    post(own, { type: "board-ready" }, [second]);
    expect(first.close).toHaveBeenCalled();
    rerender(<SandboxHost {...base} page data={{ v: 5 }} />);
    expect(second.postMessage).toHaveBeenLastCalledWith({ v: 5 });
    expect(first.postMessage).toHaveBeenCalledTimes(1);
    unmount();
    expect(second.close).toHaveBeenCalled();
  });

  it("hears a frame that reports before the commit's passive effects have run", () => {
    // A frame in another process may answer at once: here, from a layout effect of the same commit.
    const port = fakePort();
    const onResult = vi.fn();
    function EarlyFrame() {
      useLayoutEffect(() => {
        const own = [...document.querySelectorAll("iframe")].at(-1)!.contentWindow;
        post(own, { type: "board-ready" }, [port]);
        post(own, { type: "widget-result", error: "" });
      }, []);
      return null;
    }
    render(
      <>
        <SandboxHost {...base} page onResult={onResult} />
        <EarlyFrame />
      </>,
    );
    expect(port.postMessage).toHaveBeenCalledWith(base.data);
    expect(onResult).toHaveBeenCalledWith("");
  });

  it("ignores a port outside board mode", () => {
    const { frame } = mount();
    const port = fakePort();
    post(frame()!.contentWindow, { type: "board-ready" }, [port]);
    expect(port.postMessage).not.toHaveBeenCalled();
  });

  it("removes a frame that loads a document the host did not write, closes its port and reports it", () => {
    const onResult = vi.fn();
    const { frame, container, rerender } = mount({ ...base, page: true, onResult });
    const port = fakePort();
    post(frame()!.contentWindow, { type: "board-ready" }, [port]);
    fireEvent.load(frame()!); // the host's own document
    expect(frame()).not.toBeNull();
    fireEvent.load(frame()!); // the frame navigated itself
    expect(frame()).toBeNull();
    expect(container.textContent).toBe(NAVIGATED);
    expect(onResult).toHaveBeenCalledWith(NAVIGATED);
    expect(port.close).toHaveBeenCalled();
    // New code is a new document: it gets a frame again.
    rerender(<SandboxHost {...base} page onResult={onResult} code="function Widget() { return 1; }" />);
    expect(frame()).not.toBeNull();
  });
});
