import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { Topology } from "../../core/types/resource";
import { fakeLayoutWidth } from "../../widgets/host-monitoring/test-server";
import { TrafficPanel } from "./TrafficPanel";
import { Failure, stubServer, type Answer } from "./test-project";

function show(topology: Topology, answers: Record<string, Answer>, range = "24h") {
  fakeLayoutWidth(600);
  const sent = stubServer((_, path) => answers[new URLSearchParams(path.split("?")[1]).get("metric") ?? ""]);
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <TrafficPanel topology={topology} projectId="p/1" range={range} />
    </QueryClientProvider>,
  );
  return sent;
}

const line = () => document.querySelector(".traffic-line")?.textContent;

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe("TrafficPanel", () => {
  it("asks once per group and reads each total, a failed one as 读取失败", async () => {
    const topology = {
      groups: [
        { name: "官网", resource_ids: [], traffic_metric: "web.mb" },
        { name: "文档", resource_ids: [], traffic_metric: "docs.mb" },
      ],
      links: [],
    };
    const sent = show(
      topology,
      {
        "web.mb": [
          { t: 1, v: 2 },
          { t: 2, v: 1234.5 },
        ],
        "docs.mb": new Failure(500, "坏了"),
      },
      "7d",
    );
    await waitFor(() => expect(line()).toBe("近 7 天官网 1,234.50 MB文档 读取失败"));
    expect(screen.getByRole("heading", { name: "项目流量" })).toBeTruthy();
    expect(sent.map((s) => s.path)).toEqual([
      "/api/metrics?project=p%2F1&metric=web.mb&range=7d&points=400&display=raw",
      "/api/metrics?project=p%2F1&metric=docs.mb&range=7d&points=400&display=raw",
    ]);
    expect(document.querySelector(".arch-traffic .time-chart-surface")).not.toBeNull();
  });

  it("under daily display names the curve and waits for the next sample in interval mode", async () => {
    const topology = { groups: [{ name: "API", resource_ids: [], requests_metric: "api.req" }], links: [], daily_totals: true };
    const sent = show(topology, { "api.req": { points: [], total: 0, mode: "interval", usageBucketMinutes: 15 } });
    await waitFor(() => expect(line()).toBe("今日累计 · UTC+80 次分时 · 15 分钟"));
    expect(screen.getByText("等待下一次采样计算增量")).toBeTruthy();
    expect(sent[0].path).toContain("display=daily");
    expect(document.querySelector(".arch-traffic .time-chart-surface")).toBeNull();
  });

  it("switches between traffic and requests when both kinds exist", async () => {
    const topology = { groups: [{ name: "官网", resource_ids: [], traffic_metric: "web.mb", requests_metric: "web.req" }], links: [], daily_totals: true };
    show(topology, { "web.mb": { points: [{ t: 1, v: 3 }], total: 3, mode: "cumulative" }, "web.req": "暂无" });
    await waitFor(() => expect(line()).toBe("今日累计 · UTC+83.00 MB累计曲线 · 每日零点重置"));
    fireEvent.click(screen.getByRole("button", { name: "请求数" }));
    expect(screen.getByRole("heading", { name: "官网请求量" })).toBeTruthy();
    await waitFor(() => expect(line()).toBe("今日累计 · UTC+8暂无采样累计曲线 · 每日零点重置"));
  });
});
