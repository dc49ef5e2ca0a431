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

  it("chooses with a click", () => {
    const { onChoose } = open();
    fireEvent.click(screen.getAllByRole("option")[1]);
    expect(onChoose).toHaveBeenCalledWith(entries[1]);
  });
});
