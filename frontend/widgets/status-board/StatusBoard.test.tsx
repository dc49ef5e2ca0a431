import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { MemoryRouter } from "react-router-dom";
import { afterEach, describe, expect, it, vi } from "vitest";
import { StatusBoard } from "./StatusBoard";

const token = "sb_" + "0f".repeat(24);

function List({ tasks }: { tasks: unknown }) {
  return <p data-testid="tasks">{Array.isArray(tasks) ? tasks.length : "none"}</p>;
}

function mount(answers: (() => Response)[]) {
  const calls: RequestInit[] = [];
  let n = 0;
  vi.stubGlobal("fetch", async (_url: string, init: RequestInit) => {
    calls.push(init);
    return answers[Math.min(n++, answers.length - 1)]();
  });
  const client = new QueryClient();
  const view = render(
    <QueryClientProvider client={client}>
      <MemoryRouter>
        <StatusBoard token={token} TaskList={List} />
      </MemoryRouter>
    </QueryClientProvider>,
  );
  return { calls, view, client };
}

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

// Outside input of every wrong shape: the page keeps to the facts it can read.
const hostile = {
  title: "<script>alert(1)</script>",
  at: "not a time",
  design: { order: "charts", sections: { metrics: { title: 7 } }, cards: null, width: "wide", accent: "url(//x)" },
  tasks: "yes",
  logs: "x",
  services: [null, 3, { name: "<b>svc</b>", status: {}, lastRun: NaN, days: [{ day: "1" }, null, { day: 1.5 }] }],
  servers: [{ id: 1, name: ["x"], monitor: { lastValues: { cpu_pct: "50", mem_pct: null, disk_pct: Infinity } } }],
  graph: "x",
  cards: [{ id: "c", type: "stat", value: "12", spark: "x", style: "x" }, { type: "chart", series: { a: "x" } }, 5],
};

describe("StatusBoard", () => {
  it("draws a hostile answer as text, without undefined or NaN, and keeps the rest", async () => {
    mount([() => Response.json(hostile)]);
    expect(await screen.findByRole("heading", { level: 1 })).toHaveProperty("textContent", "<script>alert(1)</script>");
    const text = document.body.textContent ?? "";
    expect(text).not.toMatch(/undefined|NaN|\[object/);
    expect(document.querySelector("script")).toBeNull();
    expect(screen.getByText("<b>svc</b>")).toBeTruthy();
    expect(screen.getByText("等待采样")).toBeTruthy();
    // No task log (the flag is not true), one number card and one trend card.
    expect(screen.queryByTestId("tasks")).toBeNull();
    expect(document.querySelectorAll("#board-metrics .sb-card")).toHaveLength(1);
    expect(document.querySelectorAll("#board-charts .sb-card")).toHaveLength(1);
    expect(document.querySelectorAll(".sb-meter strong")[0].textContent).toBe("—");
  });

  it("replaces the board by the error on a failed refresh, and reads again on 重新加载", async () => {
    const good = () => Response.json({ title: "看板", at: "2026-03-10T06:00:00Z", tasks: true, logs: [{}, {}] });
    const { calls } = mount([good, () => new Response("{}", { status: 404 }), good]);
    await screen.findByRole("heading", { level: 1, name: "看板" });
    expect(screen.getByTestId("tasks").textContent).toBe("2");
    fireEvent.click(screen.getByRole("button", { name: "刷新看板" }));
    expect((await screen.findByRole("alert")).textContent).toBe("看板不存在或已停止分享");
    expect(screen.queryByRole("heading", { level: 1 })).toBeNull();
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "重新加载" })));
    await screen.findByRole("heading", { level: 1, name: "看板" });
    expect(calls).toHaveLength(3);
    expect(calls.every((c) => c.credentials === "omit" && !("Authorization" in (c.headers as Record<string, string>)))).toBe(true);
  });

  it("refuses a malformed token without a request", async () => {
    const calls: unknown[] = [];
    vi.stubGlobal("fetch", async () => {
      calls.push(1);
      return Response.json({});
    });
    render(
      <QueryClientProvider client={new QueryClient()}>
        <MemoryRouter>
          <StatusBoard token={"sb_" + "0F".repeat(24)} TaskList={List} />
        </MemoryRouter>
      </QueryClientProvider>,
    );
    expect((await screen.findByRole("alert")).textContent).toBe("分享链接无效");
    expect(calls).toEqual([]);
  });
});
