import { describe, expect, it } from "vitest";
import type { Topology } from "../../core/types/resource";
import { intervalMode, totalText, trafficAxis, trafficHeading, trafficPlan, trafficSeries, trafficView, type TrafficPlan } from "./traffic";

const g = (name: string, extra: Record<string, string> = {}) => ({ name, resource_ids: [], ...extra });
const topo = (groups: Topology["groups"], extra: Partial<Topology> = {}): Topology => ({ groups, links: [], ...extra });

describe("trafficPlan", () => {
  it.each([
    {
      name: "traffic groups only: traffic in MB",
      topology: topo([g("网站", { traffic_metric: "cdn.mb" }), g("后端")]),
      chose: false,
      plan: { requests: false, both: false, unit: "MB", decimals: 2, daily: false, groups: [{ name: "网站", metric: "cdn.mb" }] },
    },
    {
      name: "request groups only: requests even without choosing them",
      topology: topo([g("API", { requests_metric: "api.req" })], { traffic_unit: "GB", daily_totals: true }),
      chose: false,
      plan: { requests: true, both: false, unit: "次", decimals: 0, daily: true, groups: [{ name: "API", metric: "api.req" }] },
    },
    {
      name: "both kinds: traffic until requests are chosen, with the topology's unit",
      topology: topo([g("网站", { traffic_metric: "cdn.gb", requests_metric: "cdn.req" }), g("API", { requests_metric: "api.req" })], { traffic_unit: "GB" }),
      chose: false,
      plan: { requests: false, both: true, unit: "GB", decimals: 2, daily: false, groups: [{ name: "网站", metric: "cdn.gb" }] },
    },
    {
      name: "both kinds, requests chosen",
      topology: topo([g("网站", { traffic_metric: "cdn.gb", requests_metric: "cdn.req" }), g("API", { requests_metric: "api.req" })]),
      chose: true,
      plan: {
        requests: true,
        both: true,
        unit: "次",
        decimals: 0,
        daily: false,
        groups: [
          { name: "网站", metric: "cdn.req" },
          { name: "API", metric: "api.req" },
        ],
      },
    },
  ])("$name", ({ topology, chose, plan }) => {
    expect(trafficPlan(topology, chose)).toEqual(plan);
  });

  it.each([
    [null, false],
    [topo([g("网站")]), false],
    // choosing requests with no request group keeps traffic
    [topo([g("网站")]), true],
  ])("%j has no panel", (topology, chose) => {
    expect(trafficPlan(topology, chose)).toBeNull();
  });

  it.each([
    [[{ name: "网站", metric: "m" }], false, "网站流量"],
    [[{ name: "网站", metric: "m" }], true, "网站请求量"],
    [
      [
        { name: "a", metric: "m" },
        { name: "b", metric: "n" },
      ],
      false,
      "项目流量",
    ],
  ])("heading of %j (requests %s) is %s", (groups, requests, heading) => {
    expect(trafficHeading({ groups, requests, both: false, unit: "", decimals: 0, daily: false })).toBe(heading);
  });
});

// 2026-03-01 12:00 UTC+8 is 04:00 UTC; that UTC+8 day began at 2026-02-28 16:00 UTC.
const NOW = Date.UTC(2026, 2, 1, 4) / 1000;
const DAY_START = Date.UTC(2026, 1, 28, 16) / 1000;

describe("trafficSeries", () => {
  it("takes an object answer as a ready series, keeping only well-formed fields", () => {
    const answer = { points: [{ t: 1, v: 2 }, { t: "x", v: 3 }, null], total: 12.5, mode: "interval", usageBucketMinutes: 15, from: 10, to: "20" };
    expect(trafficSeries("网站", answer, true, NOW)).toEqual({
      label: "网站",
      points: [{ t: 1, v: 2 }],
      total: 12.5,
      mode: "interval",
      bucketMinutes: 15,
      from: 10,
      to: undefined,
    });
  });

  it.each([
    {
      name: "raw display keeps every point; the total is the last value",
      daily: false,
      points: [
        { t: DAY_START - 60, v: 5 },
        { t: DAY_START + 60, v: 7 },
      ],
      kept: [DAY_START - 60, DAY_START + 60],
      total: 7,
    },
    {
      name: "daily display keeps today in UTC+8 only: midnight in, yesterday and tomorrow out",
      daily: true,
      points: [
        { t: DAY_START - 1, v: 900 },
        { t: DAY_START, v: 1 },
        { t: NOW, v: 40 },
        { t: DAY_START + 86_400, v: 2 },
      ],
      kept: [DAY_START, NOW],
      total: 40,
    },
    {
      name: "daily display with nothing today has no total",
      daily: true,
      points: [{ t: DAY_START - 10, v: 3 }],
      kept: [],
      total: undefined,
    },
  ])("a list of points: $name", ({ daily, points, kept, total }) => {
    const series = trafficSeries("网站", points, daily, NOW);
    expect(series.points.map((p) => p.t)).toEqual(kept);
    expect(series.total).toBe(total);
    expect(series.mode).toBe("cumulative");
  });

  it.each([["text"], [42], [null]])("an answer %j is a series without samples", (answer) => {
    expect(trafficSeries("网站", answer, false, NOW)).toMatchObject({ label: "网站", points: [], total: undefined });
  });
});

describe("axis, interval mode and totals", () => {
  it("runs the axis over the first series' window, else the range up to now", () => {
    expect(trafficAxis([{ label: "a", points: [], from: 100, to: 200 }], 24, NOW)).toEqual({ from: 100, to: 200 });
    expect(trafficAxis([], 6, NOW)).toEqual({ from: NOW - 6 * 3600, to: NOW });
  });

  it.each([
    // [case, answers in group order (undefined: still loading), axis]
    [
      "the first group's window",
      [
        { points: [], from: 100, to: 200 },
        { points: [], from: 300, to: 400 },
      ],
      { from: 100, to: 200 },
    ],
    [
      "the first group still loading: the range up to now, not the second group's window",
      [undefined, { points: [], from: 300, to: 400 }],
      { from: NOW - 6 * 3600, to: NOW },
    ],
    ["the first group's answer without a window", [[{ t: 1, v: 2 }], { points: [], from: 300, to: 400 }], { from: NOW - 6 * 3600, to: NOW }],
    ["nothing loaded", [undefined, undefined], { from: NOW - 6 * 3600, to: NOW }],
  ])("takes the axis from %s", (_, answers, axis) => {
    const plan: TrafficPlan = {
      requests: false,
      both: false,
      unit: "MB",
      decimals: 2,
      daily: false,
      groups: [g("官网"), g("文档")].map((x) => ({ name: x.name, metric: x.name })),
    };
    const view = trafficView(plan, answers, 6, NOW);
    expect(view.axis).toEqual(axis);
    expect(view.series.map((s) => s?.label)).toEqual(answers.map((a, i) => (a === undefined ? undefined : plan.groups[i].name)));
  });

  it("holds interval mode only under daily display, with the first interval series' bucket", () => {
    const series = [
      { label: "a", points: [], mode: "cumulative", bucketMinutes: 5 },
      { label: "b", points: [], mode: "interval", bucketMinutes: 15 },
      { label: "c", points: [], mode: "interval", bucketMinutes: 30 },
    ];
    expect(intervalMode(true, series)).toEqual({ interval: true, bucketMinutes: 15 });
    expect(intervalMode(false, series)).toEqual({ interval: false });
    expect(intervalMode(true, series.slice(0, 1))).toEqual({ interval: false });
  });

  it.each([
    [1234.567, { decimals: 2, unit: "MB" } as const, "1,234.57 MB"],
    [1234.567, { decimals: 0, unit: "次" } as const, "1,235 次"],
    [0, { decimals: 2, unit: "GB" } as const, "0.00 GB"],
    [undefined, { decimals: 0, unit: "次" } as const, undefined],
  ])("total %s with %j reads %j", (total, plan, text) => {
    expect(totalText(total, plan)).toBe(text);
  });
});
