import { QueryClientProvider } from "@tanstack/react-query";
import { cleanup, render, screen } from "@testing-library/react";
import { MemoryRouter } from "react-router-dom";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { saveConnection, setActive } from "../../core/connections/connection-store";
import { createQueryClient } from "../../core/query";
import HealthPage from "./HealthPage";

let answers: Record<string, { status?: number; body: unknown }>;

beforeEach(() => {
  localStorage.clear();
  setActive(saveConnection("港", "http://127.0.0.1:7241", "tvk").id);
  vi.stubGlobal(
    "fetch",
    vi.fn(async (url: string, init: RequestInit = {}) => {
      const u = new URL(url);
      const answer = answers[`${init.method ?? "GET"} ${u.pathname}`] ?? { status: 404, body: { error: "not found" } };
      return new Response(JSON.stringify(answer.body), { status: answer.status ?? 200 });
    }),
  );
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

function renderWall() {
  const client = createQueryClient();
  return render(
    <MemoryRouter>
      <QueryClientProvider client={client}>
        <HealthPage />
      </QueryClientProvider>
    </MemoryRouter>,
  );
}

describe("the wall on hostile answers", () => {
  it("leaves out what it cannot read and never shows undefined or NaN", async () => {
    answers = {
      "GET /api/overview": {
        body: {
          projects: [
            null,
            "x",
            { project: 5 },
            { project: { id: "p1", name: 7 }, resources: "many", collectors: {} },
            { project: { id: "p2" }, resources: [{ id: "db", kind: "database", name: "主库", serverId: 3 }, null] },
          ],
          board: "none",
        },
      },
      "GET /api/servers": { body: [{ id: 1 }, "x", null, { id: "s1", name: null, host: "203.0.113.5", monitor: "bad", facts: null }, { id: "s1" }] },
      "POST /api/servers/s1/live": {
        body: { server: { id: "s1", monitor: { lastValues: { cpu_pct: "high", mem_pct: Number.NaN } } }, samples: "none", live: { total: "2", fresh: null } },
      },
      "GET /api/projects/p1/topology": { body: "oops" },
      "GET /api/projects/p2/topology": { body: { topology: { groups: "x", links: [] }, collectors: [null, { enabled: true, type: "docker" }] } },
    };
    const { container } = renderWall();
    await screen.findByText("主库");
    await screen.findByText("暂无流量采样");
    // one card per server id; the live answer's record, with neither name nor host, is named by its id
    expect([...container.querySelectorAll(".host-card-name")].map((n) => n.textContent)).toEqual(["s1"]);
    expect(container.textContent).not.toMatch(/undefined|NaN|\[object/);
  });

  it.each([
    ["an overview read that fails", { "GET /api/overview": { status: 500, body: { error: "概览出错" } } }, "概览出错"],
    [
      "a server list that fails",
      { "GET /api/overview": { body: { projects: [] } }, "GET /api/servers": { status: 502, body: { error: "列表出错" } } },
      "列表出错",
    ],
  ])("%s shows its message in place of the map", async (_name, given, message) => {
    answers = given;
    const { container } = renderWall();
    expect((await screen.findAllByText(message))[0].className).toBe("notice error");
    expect(container.querySelector(".health-live")!.textContent).toContain("连接中断");
  });

  it("without resources says so", async () => {
    answers = { "GET /api/overview": { body: { projects: [{ project: { id: "p1", name: "空" }, resources: [] }] } }, "GET /api/servers": { body: [] } };
    renderWall();
    await screen.findByText("暂无关联资源");
  });
});
