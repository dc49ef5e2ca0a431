import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { stubServer } from "../../core/api/fetch-stub";
import { QueryProvider, type ProjectAnswer } from "../../core/query";
import { ToastHost } from "../../core/ui";
import { ResourcesTab } from "./ResourcesTab";

const mount = (project: unknown) =>
  render(
    <QueryProvider>
      <ToastHost />
      <ResourcesTab project={project as ProjectAnswer} />
    </QueryProvider>,
  );

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe("the resources tab", () => {
  it("draws a hostile answer without inventing facts", () => {
    stubServer();
    mount({
      summary: {
        project: { id: 5 },
        resources: [null, "x", { id: "r1", kind: 3, name: null, endpoint: ["a"], projectIds: "p1,p2", meta: "m" }],
        collectors: "none",
      },
      servers: { id: "s" },
      board: "none",
    });
    expect(screen.getAllByRole("row")).toHaveLength(2);
    expect(document.body.textContent).not.toMatch(/undefined|NaN|\[object/);
    expect(screen.queryByText(/共享/)).toBeNull();
  });

  it("asks before removing, sends the encoded id on yes, and says why a removal failed", async () => {
    const server = stubServer({ "DELETE /api/resources/r%2F1": { status: 409, error: "资源仍被组件引用" } });
    const confirm = vi.spyOn(window, "confirm").mockReturnValue(false);
    mount({ summary: { resources: [{ id: "r/1", kind: "cdn", name: "edge", projectIds: ["a", "b"] }] } });
    fireEvent.click(screen.getByRole("button", { name: "移除资源" }));
    expect(confirm).toHaveBeenCalledWith("移除资源「edge」？该资源共享 2 个项目。");
    const deletes = () => server.calls.filter((c) => c.method === "DELETE").map((c) => c.path);
    expect(deletes()).toEqual([]);
    confirm.mockReturnValue(true);
    fireEvent.click(screen.getByRole("button", { name: "移除资源" }));
    await screen.findByText("资源仍被组件引用");
    await waitFor(() => expect(deletes()).toEqual(["/api/resources/r%2F1"]));
  });
});
