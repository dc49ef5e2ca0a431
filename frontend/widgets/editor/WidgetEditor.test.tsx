import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { WidgetEditor } from "./WidgetEditor";

// The editor's life with its widget: taken once when it opens, and closing that asks only when something changed.

const widget = (title: string, code = "") => ({ id: "w1", type: "stat", title, config: { unit: "ms", view: code ? { code } : {} }, data: {}, updatedAt: "t1" });

function show(w: ReturnType<typeof widget>, onClose = () => undefined) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const view = render(
    <QueryClientProvider client={client}>
      <WidgetEditor widget={w} projectId="p1" onClose={onClose} />
    </QueryClientProvider>,
  );
  const rerender = (next: ReturnType<typeof widget>) =>
    view.rerender(
      <QueryClientProvider client={client}>
        <WidgetEditor widget={next} projectId="p1" onClose={onClose} />
      </QueryClientProvider>,
    );
  return { rerender };
}

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe("the widget editor", () => {
  it("keeps what the user typed when the board refetches a newer widget", () => {
    const { rerender } = show(widget("延迟", "function Widget() { return null; }"));
    fireEvent.change(screen.getByLabelText("组件标题"), { target: { value: "我的标题" } });
    rerender(widget("别处改过", "function Widget() { return 1; }"));
    expect((screen.getByLabelText("组件标题") as HTMLInputElement).value).toBe("我的标题");
    expect((screen.getByLabelText("组件代码") as HTMLTextAreaElement).value).toBe("function Widget() { return null; }");
    expect(screen.getByRole("dialog").textContent).toContain("自定义组件 · 延迟");
  });

  it.each<[string, boolean, boolean, number]>([
    ["unchanged: closes without asking", false, false, 1],
    ["changed, the user stays", true, false, 0],
    ["changed, the user agrees", true, true, 1],
  ])("%s", (_, change, agree, closes) => {
    const confirm = vi.spyOn(window, "confirm").mockReturnValue(agree);
    const onClose = vi.fn();
    show(widget("延迟"), onClose);
    if (change) fireEvent.change(screen.getByLabelText("组件代码"), { target: { value: "function Widget() {}" } });
    fireEvent.click(screen.getByRole("button", { name: "取消" }));
    expect(confirm).toHaveBeenCalledTimes(change ? 1 : 0);
    if (change) expect(confirm).toHaveBeenCalledWith("放弃对「延迟」未保存的修改？");
    expect(onClose).toHaveBeenCalledTimes(closes);
  });

  it("offers 添加指标 until 32 sources", () => {
    show(widget("延迟"));
    const add = screen.getByRole("button", { name: "添加指标" });
    for (let i = 0; i < 32; i++) fireEvent.click(add);
    expect(screen.getAllByRole("button", { name: "移除指标" })).toHaveLength(32);
    expect((add as HTMLButtonElement).disabled).toBe(true);
  });
});
