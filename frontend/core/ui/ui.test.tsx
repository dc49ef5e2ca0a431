import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { toast } from "../toast/notify";
import { Field } from "./Field";
import { Modal } from "./Modal";
import { StatusIcon, StatusPill } from "./status";
import { Tabs } from "./Tabs";
import { ThemeToggle } from "./ThemeToggle";
import { ToastHost } from "./ToastHost";
import { Toggle } from "./Toggle";

afterEach(cleanup);

describe("toast host", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("keeps an info toast 2.8 s and an error toast 5.2 s, stacked", () => {
    render(<ToastHost />);
    act(() => {
      toast("已保存");
      toast("保存失败", "error");
    });
    expect(screen.getAllByText(/保存/).map((n) => n.textContent)).toEqual(["已保存", "保存失败"]);
    expect(screen.getByRole("alert").textContent).toBe("保存失败");

    act(() => vi.advanceTimersByTime(2799));
    expect(screen.queryByText("已保存")).not.toBeNull();
    act(() => vi.advanceTimersByTime(1));
    expect(screen.queryByText("已保存")).toBeNull();
    expect(screen.queryByText("保存失败")).not.toBeNull();
    act(() => vi.advanceTimersByTime(5200 - 2800 - 1));
    expect(screen.queryByText("保存失败")).not.toBeNull();
    act(() => vi.advanceTimersByTime(1));
    expect(screen.queryByText("保存失败")).toBeNull();
  });

  it("shows the same text twice as two toasts, and drops toasts once unmounted", () => {
    const { unmount } = render(<ToastHost />);
    act(() => {
      toast("已复制命令");
      toast("已复制命令");
    });
    expect(screen.getAllByText("已复制命令")).toHaveLength(2);
    unmount();
    expect(() => toast("无人接收")).not.toThrow();
  });
});

describe("modal", () => {
  function Harness({ onClose }: { onClose: () => void }) {
    return (
      <>
        <button type="button">外面</button>
        <Modal title="新建项目" onClose={onClose} footer={<button type="button">保存</button>}>
          <input aria-label="名称" />
        </Modal>
      </>
    );
  }

  it("closes on Escape, on a press on the overlay, and on its close button, not on a press inside", () => {
    const onClose = vi.fn();
    render(<Harness onClose={onClose} />);
    const dialog = screen.getByRole("dialog", { name: "新建项目" });
    fireEvent.mouseDown(screen.getByLabelText("名称"));
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.keyDown(document, { key: "Escape" });
    fireEvent.mouseDown(dialog.parentElement!);
    fireEvent.click(screen.getByRole("button", { name: "关闭" }));
    expect(onClose).toHaveBeenCalledTimes(3);
  });

  it("moves focus in and gives it back when it closes", () => {
    function Opener() {
      const [open, setOpen] = useState(false);
      return (
        <>
          <button type="button" onClick={() => setOpen(true)}>
            打开
          </button>
          {open && (
            <Modal title="详情" onClose={() => setOpen(false)}>
              正文
            </Modal>
          )}
        </>
      );
    }
    render(<Opener />);
    const opener = screen.getByRole("button", { name: "打开" });
    opener.focus();
    fireEvent.click(opener);
    expect(screen.getByRole("dialog").contains(document.activeElement)).toBe(true);
    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(document.activeElement).toBe(opener);
  });
});

describe("tabs", () => {
  it("marks the current tab, shows counts above zero and moves with the arrow keys", () => {
    const onChange = vi.fn();
    render(
      <Tabs
        current="open"
        onChange={onChange}
        items={[
          { id: "open", label: "未处理", count: 3 },
          { id: "all", label: "全部", count: 0 },
          { id: "rules", label: "规则" },
        ]}
      />,
    );
    const tabs = screen.getAllByRole("tab");
    expect(tabs.map((t) => [t.textContent, t.getAttribute("aria-selected")])).toEqual([
      ["未处理3", "true"],
      ["全部", "false"],
      ["规则", "false"],
    ]);
    fireEvent.keyDown(tabs[0], { key: "ArrowLeft" });
    fireEvent.keyDown(tabs[0], { key: "ArrowRight" });
    fireEvent.click(tabs[1]);
    expect(onChange.mock.calls).toEqual([["rules"], ["all"], ["all"]]);
  });
});

describe("status pieces", () => {
  it.each([
    ["success", "正常", "ok", "成功"],
    ["failed", "异常", "down", "失败"],
    ["firing", "未知", "down", "告警中"],
    ["warn", "注意", "warn", "注意"],
    ["running", "未知", "running", "运行中"],
    ["paused", "未知", "paused", "paused"],
  ])("%s: icon %s, pill drawn as %s reading %s", (status, iconLabel, drawn, pillText) => {
    render(
      <>
        <StatusIcon status={status} />
        <StatusPill status={status} />
      </>,
    );
    expect(screen.getByRole("img").getAttribute("aria-label")).toBe(iconLabel);
    const pill = screen.getByText(pillText);
    expect(pill.className).toBe(`pill ${drawn}`);
  });

  it("prefers the given pill text", () => {
    render(<StatusPill status="ok" text="在线" />);
    expect(screen.getByText("在线").className).toBe("pill ok");
  });
});

describe("field and toggle", () => {
  it("ties the label and the hint to the control, and shows the error instead of the hint", () => {
    const { rerender } = render(
      <Field label="服务器地址" hint="例如 https://ops.example.com:7241">
        {(control) => <input {...control} />}
      </Field>,
    );
    const input = screen.getByLabelText("服务器地址");
    expect(document.getElementById(input.getAttribute("aria-describedby")!)?.textContent).toMatch(/例如/);
    rerender(
      <Field label="服务器地址" hint="例如" error="地址无效">
        {(control) => <input {...control} />}
      </Field>,
    );
    expect(screen.queryByText("例如")).toBeNull();
    expect(screen.getByText("地址无效").className).toBe("field-error");
    expect(screen.getByLabelText("服务器地址").getAttribute("aria-invalid")).toBe("true");
  });

  it("flips a toggle and reports its pressed state", () => {
    const onChange = vi.fn();
    render(<Toggle on={false} onChange={onChange} label="异常优先" />);
    const button = screen.getByRole("button", { name: "异常优先" });
    expect(button.getAttribute("aria-pressed")).toBe("false");
    fireEvent.click(button);
    expect(onChange).toHaveBeenCalledWith(true);
  });
});

describe("theme toggle", () => {
  beforeEach(() => {
    localStorage.clear();
    document.documentElement.removeAttribute("data-theme");
    document.head.innerHTML = '<meta name="theme-color" content="#f8f9fa">';
  });

  it("switches theme, browser colour and stored choice, and follows outside changes", async () => {
    render(<ThemeToggle />);
    fireEvent.click(screen.getByRole("button", { name: "切换到深色模式" }));
    expect(document.documentElement.getAttribute("data-theme")).toBe("dark");
    expect(localStorage.getItem("tv.theme")).toBe("dark");
    expect(document.querySelector('meta[name="theme-color"]')?.getAttribute("content")).toBe("#0a0a0a");
    await screen.findByRole("button", { name: "切换到亮色模式" });

    // the client bridge may set the theme from the system appearance
    await act(async () => document.documentElement.setAttribute("data-theme", "light"));
    await screen.findByRole("button", { name: "切换到深色模式" });
  });
});
