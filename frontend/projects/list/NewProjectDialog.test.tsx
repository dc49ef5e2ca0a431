import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { MemoryRouter, Route, Routes, useLocation } from "react-router-dom";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { RequestError } from "../../core/api/request-error";
import { ToastHost } from "../../core/ui";
import { NO_ID_MESSAGE } from "./create-project";
import { ProjectEntryButtons } from "./ProjectEntryButtons";

const post = vi.hoisted(() => vi.fn());
vi.mock("../../core/api", async (original) => ({ ...(await original<typeof import("../../core/api")>()), api: { post } }));

afterEach(cleanup);
// A block body: a function returned by the hook would be run as its cleanup.
beforeEach(() => {
  post.mockReset();
});

function Where() {
  const location = useLocation();
  return <output data-testid="where">{location.pathname}</output>;
}

function open() {
  render(
    <MemoryRouter initialEntries={["/projects"]} future={{ v7_startTransition: true, v7_relativeSplatPath: true }}>
      <ToastHost />
      <Routes>
        <Route
          path="*"
          element={
            <>
              <ProjectEntryButtons />
              <Where />
            </>
          }
        />
      </Routes>
    </MemoryRouter>,
  );
  fireEvent.click(screen.getByRole("button", { name: "新建项目" }));
  return {
    name: screen.getByLabelText("项目名") as HTMLInputElement,
    description: screen.getByLabelText("一句话说明（可选）") as HTMLInputElement,
    create: screen.getByRole("button", { name: "创建" }) as HTMLButtonElement,
  };
}

const settle = () => act(async () => {});

function deferred<T>() {
  let resolve!: (v: T) => void;
  let reject!: (e: unknown) => void;
  const promise = new Promise<T>((ok, fail) => ((resolve = ok), (reject = fail)));
  return { promise, resolve, reject };
}

describe("new project dialog", () => {
  it("opens with the name focused, its placeholder and the note", () => {
    const { name } = open();
    expect(document.activeElement).toBe(name);
    expect(name.placeholder).toMatch(/^例如 \S/);
    expect(screen.getByRole("dialog", { name: "新建项目" }).textContent).toContain("也可以直接在全局 Agent 里一句话完成。");
  });

  it("keeps 创建 disabled for a name of blanks, and Enter in an empty name posts nothing", () => {
    const { name, create } = open();
    expect(create.disabled).toBe(true);
    fireEvent.change(name, { target: { value: "   " } });
    expect(create.disabled).toBe(true);
    fireEvent.keyDown(name, { key: "Enter" });
    fireEvent.click(create);
    expect(post).not.toHaveBeenCalled();
  });

  it("posts the name and description as typed, once however often it is submitted, and opens the project", async () => {
    const answer = deferred<unknown>();
    post.mockReturnValue(answer.promise);
    const { name, description, create } = open();
    fireEvent.change(name, { target: { value: " 支付 / 中台 " } });
    fireEvent.change(description, { target: { value: "" } });
    fireEvent.keyDown(name, { key: "Enter" });
    fireEvent.keyDown(name, { key: "Enter" });
    fireEvent.click(create);
    expect(post.mock.calls).toEqual([["/api/projects", { name: " 支付 / 中台 ", description: "" }]]);
    expect(create.disabled).toBe(true);

    answer.resolve({ id: "prj/1", name: "支付" });
    await settle();
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(screen.getByTestId("where").textContent).toBe("/projects/prj%2F1");
  });

  it.each([
    // a failed request shows the server's message
    ["a failure", () => new RequestError("项目名已存在", 409), "项目名已存在"],
    // an answer without an id must not lead to /projects/undefined
    ["an answer without an id", () => ({ name: "x" }), NO_ID_MESSAGE],
    ["an empty id", () => ({ id: "" }), NO_ID_MESSAGE],
    ["an answer that is not an object", () => "ok", NO_ID_MESSAGE],
  ])("after %s it shows an error toast and keeps the dialog and its input", async (_name, answer, message) => {
    post.mockImplementation(async () => {
      const outcome = answer();
      if (outcome instanceof Error) throw outcome;
      return outcome;
    });
    const { name, description, create } = open();
    fireEvent.change(name, { target: { value: "会员中心" } });
    fireEvent.change(description, { target: { value: "会员与积分" } });
    fireEvent.click(create);
    await settle();
    expect(screen.getByRole("alert").textContent).toBe(message);
    expect(screen.getByRole("dialog", { name: "新建项目" })).toBeTruthy();
    expect([name.value, description.value]).toEqual(["会员中心", "会员与积分"]);
    expect(screen.getByTestId("where").textContent).toBe("/projects");
    // and it can be tried again
    expect(create.disabled).toBe(false);
    fireEvent.click(create);
    await settle();
    expect(post).toHaveBeenCalledTimes(2);
  });
});
