import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { stubServer } from "../../core/api/fetch-stub";
import { QueryProvider, queryClient, type ProjectAnswer } from "../../core/query";
import { ToastHost } from "../../core/ui";
import { CollectorsTab } from "./CollectorsTab";

const source = (over: Record<string, unknown> = {}) => ({
  id: "col/src",
  name: "星标",
  type: "command",
  enabled: true,
  lastStatus: "ok",
  interval: 900,
  metricPrefix: "gh.",
  config: { editor: "source", command: "echo 2" },
  ...over,
});
const answer = (collectors: unknown) => ({ collectors }) as unknown as ProjectAnswer;

function mount(project: ProjectAnswer) {
  const onAgent = vi.fn();
  const view = render(
    <QueryProvider>
      <ToastHost />
      <CollectorsTab project={project} projectId="prj/1" onAgent={onAgent} />
    </QueryProvider>,
  );
  const rerender = (next: ProjectAnswer) =>
    view.rerender(
      <QueryProvider>
        <ToastHost />
        <CollectorsTab project={next} projectId="prj/1" onAgent={onAgent} />
      </QueryProvider>,
    );
  return { onAgent, rerender };
}

const dialog = () => screen.getByRole("dialog");
const fieldValue = (label: string) => (within(dialog()).getByLabelText(label) as HTMLInputElement).value;
const type = (label: string, value: string) => fireEvent.change(within(dialog()).getByLabelText(label), { target: { value } });
const saveButton = () => within(dialog()).getByRole("button", { name: "保存并执行" }) as HTMLButtonElement;

beforeEach(() => {
  queryClient.clear();
  queryClient.setDefaultOptions({ queries: { retry: false, refetchOnWindowFocus: false } });
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe("the collectors tab", () => {
  it("without collectors offers the data source and the Agent", () => {
    stubServer();
    const { onAgent } = mount(answer("none"));
    expect(screen.getByRole("button", { name: "自定义数据源" })).toBeTruthy();
    expect(screen.getByText("还没有采集器")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "让 Agent 配置" }));
    expect(onAgent).toHaveBeenCalledOnce();
  });

  it("draws a push collector without period and run, and keeps a chosen period while its change is on the way", async () => {
    const server = stubServer({ "PATCH /api/collectors/col%2Fsrc": { ok: true } });
    mount(answer([source({ interval: 45 }), { id: "p", name: "订单推送", type: "push", enabled: true, lastValues: {} }]));
    const [script, push] = screen.getAllByRole("listitem").filter((li) => li.classList.contains("collector-row"));
    expect(within(push).queryByRole("combobox", { name: "采集周期" })).toBeNull();
    expect(within(push).queryByRole("button", { name: "采集" })).toBeNull();
    expect(within(push).getByRole("button", { name: "启用" })).toBeTruthy();
    expect(within(push).getByText("等待首次采集")).toBeTruthy();

    const period = within(script).getByRole("combobox", { name: "采集周期" }) as HTMLSelectElement;
    expect([...period.options].map((o) => o.textContent)[0]).toBe("每 45 秒");
    fireEvent.change(period, { target: { value: "600" } });
    expect(period.value).toBe("600");
    await waitFor(() => expect(server.calls.find((c) => c.method === "PATCH")?.body).toEqual({ interval: 600 }));
  });

  it("puts a failed switch back and says why", async () => {
    stubServer({ "PATCH /api/collectors/col%2Fsrc": { status: 500, error: "采集器已锁定" } });
    mount(answer([source()]));
    const toggle = screen.getByRole("button", { name: "启用" });
    fireEvent.click(toggle);
    expect(toggle.getAttribute("aria-pressed")).toBe("false");
    await screen.findByText("采集器已锁定");
    expect(toggle.getAttribute("aria-pressed")).toBe("true");
  });
});

describe("the custom data source dialog", () => {
  it("sends nothing when the run is refused, then a number period with confirmed once agreed", async () => {
    const server = stubServer({ "POST /api/projects/prj%2F1/sources": { id: "col_new", status: "ok", values: { stars: 5, forks: 1 } } });
    const confirm = vi.spyOn(window, "confirm").mockReturnValue(false);
    mount(answer([]));
    fireEvent.click(screen.getByRole("button", { name: "自定义数据源" }));
    type("周期 · 秒", "");
    expect(saveButton().disabled).toBe(true);
    type("周期 · 秒", "120");
    type("指标前缀", "  ");
    expect(saveButton().disabled).toBe(true);
    type("指标前缀", "github.");

    fireEvent.click(saveButton());
    expect(confirm).toHaveBeenCalledWith("确认以 Tervala 服务进程的权限在本机运行此脚本，并按计划重复执行？");
    expect(server.calls.filter((c) => c.method === "POST")).toEqual([]);

    confirm.mockReturnValue(true);
    fireEvent.click(saveButton());
    await screen.findByText("已采集 github.stars、github.forks");
    const post = server.calls.find((c) => c.method === "POST")!;
    expect(post.body).toMatchObject({ name: "GitHub 仓库统计", prefix: "github.", interval: 120, confirmed: true });
    expect(post.body).not.toHaveProperty("id");
    expect(screen.queryByRole("dialog")).toBeNull();

    // the next opening starts blank: saving the same source again takes new input
    fireEvent.click(screen.getByRole("button", { name: "自定义数据源" }));
    expect([fieldValue("采集器名称"), fieldValue("指标前缀"), fieldValue("采集脚本")]).toEqual(["", "", ""]);
    expect(saveButton().disabled).toBe(true);
  });

  it("keeps the fields and the failure when closed, and the dialog open on failure", async () => {
    stubServer({ "POST /api/projects/prj%2F1/sources": { status: 400, error: "脚本语法错误" } });
    vi.spyOn(window, "confirm").mockReturnValue(true);
    mount(answer([]));
    fireEvent.click(screen.getByRole("button", { name: "自定义数据源" }));
    type("采集器名称", "我的源");
    fireEvent.click(saveButton());
    expect((await within(dialog()).findByRole("alert")).textContent).toBe("脚本语法错误");
    fireEvent.click(within(dialog()).getByRole("button", { name: "取消" }));
    fireEvent.click(screen.getByRole("button", { name: "自定义数据源" }));
    expect(fieldValue("采集器名称")).toBe("我的源");
    expect(within(dialog()).getByRole("alert").textContent).toBe("脚本语法错误");
  });

  it("edits from the current record: a refreshed record shows, typed changes stay", async () => {
    const server = stubServer({ "POST /api/projects/prj%2F1/sources": { status: "down" } });
    vi.spyOn(window, "confirm").mockReturnValue(true);
    const { rerender } = mount(answer([source()]));
    fireEvent.click(screen.getByRole("button", { name: "编辑脚本" }));
    expect([fieldValue("采集器名称"), fieldValue("指标前缀"), fieldValue("周期 · 秒"), fieldValue("采集脚本")]).toEqual(["星标", "gh.", "900", "echo 2"]);
    fireEvent.click(within(dialog()).getByRole("button", { name: "取消" }));

    // the record changed meanwhile (the Agent edited it): the untouched dialog follows it
    rerender(answer([source({ name: "星标数", config: { editor: "source", command: "echo 3" } })]));
    fireEvent.click(screen.getByRole("button", { name: "编辑脚本" }));
    expect([fieldValue("采集器名称"), fieldValue("采集脚本")]).toEqual(["星标数", "echo 3"]);
    type("采集脚本", "echo 4");
    fireEvent.click(within(dialog()).getByRole("button", { name: "取消" }));
    rerender(answer([source({ name: "又改了" })]));
    fireEvent.click(screen.getByRole("button", { name: "编辑脚本" }));
    expect([fieldValue("采集器名称"), fieldValue("采集脚本")]).toEqual(["星标数", "echo 4"]);

    fireEvent.click(saveButton());
    await screen.findByText("已保存，首次采集异常，请检查采集器");
    expect(server.calls.find((c) => c.method === "POST")?.body).toMatchObject({ id: "col/src", command: "echo 4" });
    // after the save the next opening starts from the record again
    await act(async () => rerender(answer([source({ name: "终版", config: { editor: "source", command: "echo 5" } })])));
    fireEvent.click(screen.getByRole("button", { name: "编辑脚本" }));
    expect([fieldValue("采集器名称"), fieldValue("采集脚本")]).toEqual(["终版", "echo 5"]);
  });
});
