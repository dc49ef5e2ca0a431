import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { stubServer } from "../../core/api/fetch-stub";
import { QueryProvider } from "../../core/query";
import { ToastHost } from "../../core/ui";
import { ActionRow } from "./ActionRow";
import { readAction } from "./action-view";

const restart = readAction({
  id: "act/restart",
  name: "重启 worker",
  target: "hk-web-1",
  command: "docker restart worker",
  guard: "no_running_tasks",
  guardGroup: "skill",
  lastResult: "上一次的输出",
});

function mount(unfinished: number) {
  return render(
    <QueryProvider>
      <ToastHost />
      <ul>
        <ActionRow action={restart} unfinished={unfinished} />
      </ul>
    </QueryProvider>,
  );
}

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe("an action row", () => {
  it("warns about unfinished tasks, still runs once confirmed, and shows the new output", async () => {
    const server = stubServer({ "POST /api/actions/act%2Frestart/run": { output: "worker\n" } });
    mount(2);
    expect(screen.getByText("上一次的输出")).toBeTruthy();
    expect(screen.getByText("仅在无运行中任务时执行 (skill)")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "执行" }));
    const dialog = screen.getByRole("dialog", { name: "执行「重启 worker」？" });
    expect(within(dialog).getByText("当前有 2 个任务未结束，服务端会拒绝执行。").className).toBe("notice warn");
    fireEvent.click(within(dialog).getByRole("button", { name: "取消" }));
    expect(server.calls).toEqual([]);

    fireEvent.click(screen.getByRole("button", { name: "执行" }));
    fireEvent.click(within(screen.getByRole("dialog")).getByRole("button", { name: "执行" }));
    await waitFor(() => expect(screen.getByLabelText("执行输出").textContent).toBe("worker\n"));
    expect(server.calls.map((c) => [c.method, c.path, c.body])).toEqual([["POST", "/api/actions/act%2Frestart/run", {}]]);
  });

  it("says the server's refusal and keeps the last output", async () => {
    stubServer({ "POST /api/actions/act%2Frestart/run": { status: 409, error: "有任务未结束" } });
    mount(0);
    fireEvent.click(screen.getByRole("button", { name: "执行" }));
    expect(screen.getByText("当前没有运行中的任务，可以执行。").className).toBe("notice");
    fireEvent.click(within(screen.getByRole("dialog")).getByRole("button", { name: "执行" }));
    await screen.findByText("有任务未结束");
    expect(screen.getByLabelText("执行输出").textContent).toBe("上一次的输出");
  });
});
