// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";
import { createQueryClient } from "../../core/query";
import { cpuHistoryQueryOptions } from "./cpu-history-query";
import { metricNamesQueryOptions } from "./metric-names-query";
import { monitorHistoryQueryOptions } from "./monitor-history-query";
import { resourceUsageQueryOptions } from "./resource-usage-query";
import { fakeServer } from "./test-server";

afterEach(() => vi.unstubAllGlobals());

const detail = { title: "接口趋势" };

describe("host monitoring queries", () => {
  it.each<
    [
      string,
      { queryKey: readonly unknown[]; refetchInterval?: unknown; retry?: unknown; gcTime?: unknown; refetchOnMount?: unknown },
      unknown[],
      string,
      Record<string, unknown>,
    ]
  >([
    [
      "CPU history",
      cpuHistoryQueryOptions("p 1", "col/1", "srv.hk1.cpu_pct", "7d"),
      ["cpu-history", "p 1", "col/1", "srv.hk1.cpu_pct", "7d"],
      "/api/metrics?project=p+1&metric=srv.hk1.cpu_pct&range=7d&points=288",
      { refetchInterval: 60_000 },
    ],
    [
      "monitor history, with the id encoded",
      monitorHistoryQueryOptions("col/../1", "1h"),
      ["monitor-history", "col/../1", "1h"],
      "/api/collectors/col%2F..%2F1/history?range=1h",
      { refetchInterval: 60_000 },
    ],
    [
      "resource usage: no retry, dropped when unused, asked afresh when shown, every 300 s",
      resourceUsageQueryOptions("p/1", "res 1", "", detail),
      ["resource-usage", "p/1", "res 1", "", detail],
      "/api/projects/p%2F1/resources/res%201/usage?range=",
      { refetchInterval: 300_000, retry: false, gcTime: 0, refetchOnMount: "always" },
    ],
    ["metric names", metricNamesQueryOptions("p&x=1"), ["metrics", "p&x=1"], "/api/metrics?project=p%26x%3D1", {}],
  ])("%s", async (_name, options, key, path, rules) => {
    expect(options.queryKey).toEqual(key);
    for (const [rule, value] of Object.entries(rules)) expect(options[rule as keyof typeof options]).toEqual(value);
    const server = fakeServer({ [path]: ["a", 1, "b"] });
    await createQueryClient().fetchQuery(options as never);
    expect(server.calls).toEqual(["GET " + path]);
  });

  it("keeps only the names of a metric list", async () => {
    fakeServer({ "/api/metrics?project=p1": ["api.qps", 3, null, "", "web.up"] });
    expect(await createQueryClient().fetchQuery(metricNamesQueryOptions("p1"))).toEqual(["api.qps", "web.up"]);
  });
});
