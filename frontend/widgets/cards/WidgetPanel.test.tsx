import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { CardWidget } from "./CardBody";
import { WidgetPanel } from "./WidgetPanel";

afterEach(cleanup);

const widget = (over: Partial<CardWidget> = {}): CardWidget => ({
  id: "w1",
  type: "stat",
  title: "API 延迟",
  size: "sm",
  pinned: false,
  config: {},
  data: { value: 12 },
  ...over,
});

const items = () => screen.queryAllByRole("menuitem").map((i) => i.textContent);

describe("WidgetPanel", () => {
  it("marks kind, size and view settings on the panel", () => {
    const { container } = render(<WidgetPanel widget={widget({ config: { view: { columns: 10, height: 200 } } })} />);
    const panel = container.querySelector<HTMLElement>("section")!;
    expect(panel.className).toBe("panel widget w-sm view-cols view-height");
    expect(panel.dataset.kind).toBe("stat");
    expect(panel.style.getPropertyValue("--cols")).toBe("10");
    expect(panel.style.getPropertyValue("--remaining")).toBe("12");
    expect(panel.style.getPropertyValue("--widget-height")).toBe("200px");
  });

  it("shows the pin icon for a pinned widget", () => {
    render(<WidgetPanel widget={widget({ pinned: true })} />);
    expect(screen.getByRole("img", { name: "已置顶到首页" })).toBeTruthy();
  });

  it("offers the items whose callbacks are given, calls them and closes", () => {
    const onPin = vi.fn();
    const onDelete = vi.fn();
    const { container } = render(<WidgetPanel widget={widget()} onPin={onPin} onDelete={onDelete} />);
    const button = screen.getByRole("button", { name: "组件菜单" });
    fireEvent.click(button);
    expect(button.getAttribute("aria-expanded")).toBe("true");
    expect(container.querySelector("section")!.classList.contains("menu-open")).toBe(true);
    expect(items()).toEqual(["置顶到首页", "删除组件"]);
    fireEvent.click(screen.getByRole("menuitem", { name: "删除组件" }));
    expect(onDelete).toHaveBeenCalledWith(expect.objectContaining({ id: "w1" }));
    expect(items()).toEqual([]);
    expect(onPin).not.toHaveBeenCalled();
  });

  it("closes the menu when the pointer leaves it, and on Escape back to its button", () => {
    render(<WidgetPanel widget={widget()} onResize={() => {}} />);
    const button = screen.getByRole("button", { name: "组件菜单" });
    fireEvent.click(button);
    fireEvent.mouseLeave(button.parentElement!);
    expect(items()).toEqual([]);
    fireEvent.click(button);
    fireEvent.keyDown(screen.getByRole("menu"), { key: "Escape" });
    expect(items()).toEqual([]);
    expect(document.activeElement).toBe(button);
  });

  it("has no menu for a widget without an id", () => {
    render(<WidgetPanel widget={widget({ id: "" })} onPin={() => {}} onDelete={() => {}} />);
    expect(screen.queryByRole("button", { name: "组件菜单" })).toBeNull();
  });

  it("opens the editor under the body from 自定义组件", () => {
    render(
      <WidgetPanel
        widget={widget({ projectId: "p1" })}
        renderEditor={({ projectId, onClose }) => (
          <button type="button" onClick={onClose}>
            编辑器 {projectId}
          </button>
        )}
      />,
    );
    fireEvent.click(screen.getByRole("button", { name: "组件菜单" }));
    fireEvent.click(screen.getByRole("menuitem", { name: "自定义组件" }));
    fireEvent.click(screen.getByRole("button", { name: "编辑器 p1" }));
    expect(screen.queryByRole("button", { name: "编辑器 p1" })).toBeNull();
  });

  it("keeps a body that throws inside its own panel", () => {
    // React reports the caught error to the console and jsdom to the window; both are expected here.
    const spy = vi.spyOn(console, "error").mockImplementation(() => {});
    const quiet = (e: ErrorEvent) => e.preventDefault();
    window.addEventListener("error", quiet);
    const hostile = widget({
      type: "table",
      data: {
        rows: [
          {
            get a() {
              throw new Error("坏数据");
            },
          },
        ],
      },
    });
    render(
      <>
        <WidgetPanel widget={hostile} />
        <WidgetPanel widget={widget({ id: "w2", title: "邻居" })} />
      </>,
    );
    expect(screen.getByText("组件显示出错：坏数据").className).toBe("notice error");
    expect(screen.getByRole("heading", { name: "邻居" })).toBeTruthy();
    window.removeEventListener("error", quiet);
    spy.mockRestore();
  });
});
