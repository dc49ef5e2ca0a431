import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { CommandPalette } from "./CommandPalette";
import type { PaletteEntry } from "./registry";

afterEach(cleanup);

const entries: PaletteEntry[] = [
  { id: "page:/", label: "总控台", group: "页面", to: "/" },
  { id: "project:p1", label: "技能市场", group: "项目", to: "/projects/p1" },
  { id: "project:p1:alerts", label: "技能市场 · 告警", group: "项目", to: "/projects/p1/alerts" },
  { id: "server:s1", label: "hk-web-1", group: "服务器", to: "/servers/s1" },
];

function open(recent: string[] = []) {
  const onChoose = vi.fn();
  const onClose = vi.fn();
  render(<CommandPalette entries={entries} recent={recent} onChoose={onChoose} onClose={onClose} />);
  const box = screen.getByRole("combobox", { name: "快速跳转" });
  const options = () => screen.queryAllByRole("option").map((o) => o.textContent);
  return { box, onChoose, onClose, options };
}

describe("command palette", () => {
  it("takes focus, lists the recent entries first, and follows the arrows with aria-activedescendant", () => {
    const { box, options, onChoose } = open(["server:s1"]);
    expect(document.activeElement).toBe(box);
    expect(options()[0]).toBe("hk-web-1服务器");
    expect(screen.getByRole("status").textContent).toBe("4 个结果");
    fireEvent.keyDown(box, { key: "ArrowDown" });
    const active = document.getElementById(box.getAttribute("aria-activedescendant")!)!;
    expect(active.getAttribute("aria-selected")).toBe("true");
    expect(active.textContent).toBe("总控台页面");
    fireEvent.keyDown(box, { key: "ArrowUp" });
    fireEvent.keyDown(box, { key: "ArrowUp" }); // wraps to the last
    fireEvent.keyDown(box, { key: "Enter" });
    expect(onChoose).toHaveBeenCalledWith(entries[2]);
  });

  it("ranks what is typed, marks the matched letters, and says when nothing matches", () => {
    const { box, options } = open();
    fireEvent.change(box, { target: { value: "jnsc gj" } });
    expect(options()).toEqual(["技能市场 · 告警项目"]);
    expect([...document.querySelectorAll("mark")].map((m) => m.textContent)).toEqual(["技能市场", "告警"]);
    fireEvent.change(box, { target: { value: "zzz" } });
    expect(options()).toEqual([]);
    expect(box.getAttribute("aria-activedescendant")).toBeNull();
    expect(screen.getByRole("status").textContent).toBe("没有匹配的结果");
  });

  it("closes on Escape and on a click outside, not on a click inside", () => {
    const { box, onClose } = open();
    fireEvent.mouseDown(screen.getByRole("dialog"));
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.mouseDown(document.querySelector(".palette-overlay")!);
    fireEvent.keyDown(box, { key: "Escape" });
    expect(onClose).toHaveBeenCalledTimes(2);
  });

  it("keeps only the rows in view in the page, and reaches all 50 shown with the arrows and by scrolling", () => {
    const many: PaletteEntry[] = Array.from({ length: 60 }, (_, i) => ({ id: `server:${i}`, label: `server-${i}`, group: "服务器" }));
    const onChoose = vi.fn();
    render(<CommandPalette entries={many} recent={[]} onChoose={onChoose} onClose={() => undefined} />);
    const box = screen.getByRole("combobox", { name: "快速跳转" });
    const listbox = screen.getByRole("listbox");
    const activeOption = () => document.getElementById(box.getAttribute("aria-activedescendant")!)!;
    const labels = () => screen.getAllByRole("option").map((o) => o.textContent);
    expect(screen.getByRole("status").textContent).toBe("50 个结果");
    expect(screen.getAllByRole("option").length).toBeLessThan(30);
    expect(screen.getAllByRole("option")[0].getAttribute("aria-setsize")).toBe("50");
    expect(labels()).not.toContain("server-49服务器");
    // Up from the first wraps to the 50th: it is in the page, placed and numbered as the 50th.
    fireEvent.keyDown(box, { key: "ArrowUp" });
    expect(activeOption().textContent).toBe("server-49服务器");
    expect(activeOption().getAttribute("aria-posinset")).toBe("50");
    expect(activeOption().getAttribute("aria-selected")).toBe("true");
    expect(activeOption().style.top).toBe(`${6 + 49 * 36}px`);
    expect(listbox.style.height).toBe(`${50 * 36 + 12}px`);
    fireEvent.keyDown(box, { key: "Enter" });
    expect(onChoose).toHaveBeenCalledWith(many[49]);
    fireEvent.keyDown(box, { key: "ArrowDown" });
    expect(activeOption().textContent).toBe("server-0服务器");
    // Scrolled to the middle: the rows there come in, the active first row stays.
    Object.defineProperty(listbox, "scrollTop", { configurable: true, value: 6 + 30 * 36 });
    fireEvent.scroll(listbox);
    expect(labels()).toContain("server-30服务器");
    expect(labels()).toContain("server-0服务器");
    expect(labels()).not.toContain("server-10服务器");
  });

  it("chooses with a click", () => {
    const { onChoose } = open();
    fireEvent.click(screen.getAllByRole("option")[1]);
    expect(onChoose).toHaveBeenCalledWith(entries[1]);
  });
});
