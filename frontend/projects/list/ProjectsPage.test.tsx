import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { MemoryRouter } from "react-router-dom";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { RequestError } from "../../core/api/request-error";
import ProjectsPage from "./ProjectsPage";

const get = vi.hoisted(() => vi.fn());
// The overview query reads through the request module itself.
vi.mock("../../core/api/request", async (original) => ({ ...(await original<typeof import("../../core/api/request")>()), api: { get } }));

afterEach(cleanup);
beforeEach(() => {
  get.mockReset();
});

function draw() {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return render(
    <QueryClientProvider client={client}>
      <MemoryRouter future={{ v7_startTransition: true, v7_relativeSplatPath: true }}>
        <ProjectsPage />
      </MemoryRouter>
    </QueryClientProvider>,
  ).container;
}

const project = (id: string, name: string, status = "ok") => ({ project: { id, name, tags: [] }, status, resources: [], collectors: [], pinnedData: [] });

describe("ProjectsPage", () => {
  it("shows the list skeleton while loading", () => {
    get.mockReturnValue(new Promise(() => undefined));
    draw();
    expect(screen.getByRole("status", { name: "正在加载项目列表" })).toBeTruthy();
  });

  it("shows only the error notice when the overview fails", async () => {
    get.mockRejectedValue(new RequestError("无法连接服务器：refused", 0));
    const root = draw();
    expect((await screen.findByText("无法连接服务器：refused")).className).toBe("notice error");
    expect(root.querySelector("h1, input, .lanes")).toBeNull();
  });

  it.each([
    // no projects, or an answer without a list
    [{ projects: [] }, "还没有项目"],
    [{ projects: "none" }, "还没有项目"],
  ])("with %o shows %s", async (answer, title) => {
    get.mockResolvedValue(answer);
    draw();
    expect(await screen.findByRole("heading", { name: title })).toBeTruthy();
    expect(screen.getByText("新建项目，或让 Agent 帮你接入。")).toBeTruthy();
  });

  it("counts every project in the badge and says when the search matches none", async () => {
    get.mockResolvedValue({ projects: [project("a", "商城"), project("b", "文档", "down")] });
    const root = draw();
    await screen.findByText("商城");
    expect(root.querySelector(".projects-count")!.textContent).toBe("2");
    fireEvent.change(screen.getByRole("searchbox", { name: "搜索项目或标签" }), { target: { value: "nothing" } });
    expect(await screen.findByRole("heading", { name: "没有匹配的项目" })).toBeTruthy();
    expect(screen.getByText("试试其他关键词或项目状态。")).toBeTruthy();
    expect(root.querySelector(".projects-count")!.textContent).toBe("2");
    expect(root.querySelectorAll(".lane-slot:not([hidden])")).toHaveLength(0);

    fireEvent.change(screen.getByRole("searchbox"), { target: { value: "" } });
    fireEvent.change(screen.getByRole("combobox", { name: "项目状态" }), { target: { value: "down" } });
    expect([...root.querySelectorAll(".lane-slot:not([hidden]) .lane-name-text")].map((n) => n.textContent)).toEqual(["文档"]);
    expect([...screen.getByRole("combobox").querySelectorAll("option")].map((o) => o.textContent)).toEqual(["全部状态", "异常", "注意", "未知", "正常"]);
  });
});
