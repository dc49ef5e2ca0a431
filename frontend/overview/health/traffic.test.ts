import { describe, expect, it } from "vitest";
import { addHourly, needsDayBoard, seriesColor, sourceKey, topologySources, trafficSeries, widgetSources, type TrafficSource } from "./traffic";

const H = 3600;
// 2026-01-01 00:00 at UTC+8
const MIDNIGHT = Date.UTC(2025, 11, 31, 16) / 1000;

const source = (points: [number, number][], over: Partial<TrafficSource> = {}): TrafficSource => ({
  project: "p1",
  metric: "m",
  factor: 1,
  daily: false,
  points: points.map(([t, v]) => ({ t, v })),
  ...over,
});
const hourly = (s: TrafficSource, now: number) => {
  const hours = new Map<number, number>();
  addHourly(s, now, hours);
  return [...hours].sort((a, b) => a[0] - b[0]).map(([t, v]) => [(t - MIDNIGHT) / H, Math.round(v * 1000) / 1000]);
};

describe("metric keys", () => {
  it.each([
    ["traffic_mb", "traffic_GB", true],
    ["traffic_mib", "traffic_bytes", true],
    ["traffic_KiB", "traffic_tb", true],
    ["traffic_mb", "traffic_mb_5m", false],
    ["traffic_mb", "traffic", false],
    ["trafficmb", "traffic_mb", false],
  ])("%s and %s count once: %s", (a, b, same) => {
    expect(sourceKey("p1", a) === sourceKey("p1", b)).toBe(same);
  });

  it("keeps projects apart", () => {
    expect(sourceKey("p1", "x_mb")).not.toBe(sourceKey("p2", "x_mb"));
  });
});

describe("sources", () => {
  const usage = (unit: unknown, breakdown: Record<string, unknown>) => ({ type: "chart", config: { unit }, data: { breakdown } });
  const from = MIDNIGHT + 1234;

  it("reads hourly breakdowns in a known unit, points from the hour of `from`, skipping nulls", () => {
    const sources = widgetSources([
      usage("GB", { from, to: from + 86400, step: 3600, sources: [{ project: "p1", metric: "eo.traffic_gb", values: [1, null, 3] }] }),
    ]);
    expect([...sources.values()]).toEqual([
      {
        project: "p1",
        metric: "eo.traffic_gb",
        factor: 1000,
        daily: false,
        points: [
          { t: MIDNIGHT, v: 1 },
          { t: MIDNIGHT + 2 * H, v: 3 },
        ],
      },
    ]);
  });

  it.each([
    ["another step", usage("MB", { from, step: 300, sources: [{ project: "p1", metric: "a", values: [1] }] })],
    ["an unknown unit", usage("次", { from, step: 3600, sources: [{ project: "p1", metric: "a", values: [1] }] })],
    ["no unit", usage(undefined, { from, step: 3600, sources: [{ project: "p1", metric: "a", values: [1] }] })],
    ["sources that are no list", usage("MB", { from, step: 3600, sources: "x" })],
    ["a source without project", usage("MB", { from, step: 3600, sources: [{ metric: "a", values: [1] }] })],
  ])("skips %s", (_name, widget) => {
    expect(widgetSources([widget, null, { data: null }]).size).toBe(0);
  });

  it("a quantity in GB in one widget and in _mb in another counts once", () => {
    const sources = widgetSources([
      usage("GB", { from, step: 3600, sources: [{ project: "p1", metric: "traffic_gb", values: [1] }] }),
      usage("MB", { from, step: 3600, sources: [{ project: "p1", metric: "traffic_mb", values: [1000] }] }),
    ]);
    expect([...sources.values()].map((s) => s.metric)).toEqual(["traffic_gb"]);
  });

  it.each([
    ["the default unit MB", { groups: [{ traffic_metric: "eo.mb" }] }, [{ metric: "eo.mb", factor: 1, daily: false }]],
    [
      "daily totals in GiB",
      { traffic_unit: "GiB", daily_totals: true, groups: [{ traffic_metric: "t" }, { name: "x" }] },
      [{ metric: "t", factor: 1073.741824, daily: true }],
    ],
    ["an unknown unit skips the project", { traffic_unit: "次", groups: [{ traffic_metric: "t" }] }, []],
    ["a topology that is no object", "x", []],
  ])("topology sources: %s", (_name, topology, expected) => {
    const into = new Map<string, TrafficSource>();
    topologySources("p1", topology, into);
    expect([...into.values()].map(({ metric, factor, daily }) => ({ metric, factor, daily }))).toEqual(expected);
    expect([...into.values()].every((s) => s.points === null)).toBe(true);
  });

  it("a topology metric already read from a widget is not read again", () => {
    const into = widgetSources([usage("MB", { from, step: 3600, sources: [{ project: "p1", metric: "traffic_kb", values: [1] }] })]);
    topologySources("p1", { groups: [{ traffic_metric: "traffic_mb" }] }, into);
    expect(into.size).toBe(1);
  });

  it.each([
    ["a whole day", [{ type: "chart", data: { breakdown: { from: 0, to: 86400 } } }], false],
    ["six hours", [{ type: "chart", data: { breakdown: { from: 0, to: 21600 } } }], true],
    ["no breakdown", [{ type: "chart", data: {} }], false],
    ["another widget type", [{ type: "stat", data: { breakdown: { from: 0, to: 1 } } }], false],
  ])("reads the day's board again for %s: %s", (_name, board, expected) => {
    expect(needsDayBoard(board)).toBe(expected);
  });
});

describe("hourly sums", () => {
  const now = MIDNIGHT + 20 * H;

  it.each([
    // plain values add up per hour, in MB
    [
      "values per hour",
      source(
        [
          [MIDNIGHT + 2 * H, 5],
          [MIDNIGHT + 2 * H + 60, 2],
          [MIDNIGHT + 3 * H, 1],
        ],
        { factor: 1000 },
      ),
      now,
      [
        [2, 7000],
        [3, 1000],
      ],
    ],
    [
      "skips the future, negative and non-finite values",
      source([
        [MIDNIGHT + H, -1],
        [MIDNIGHT + H, Number.NaN],
        [now + 60, 4],
        [MIDNIGHT + H, 2],
      ]),
      now,
      [[1, 2]],
    ],
    // a daily counter 100, 150, 120, 180 after 01:00: rises 50 and 30
    [
      "a daily counter's rises",
      source(
        [
          [MIDNIGHT + 2 * H, 100],
          [MIDNIGHT + 3 * H, 150],
          [MIDNIGHT + 4 * H, 120],
          [MIDNIGHT + 5 * H, 180],
        ],
        { daily: true },
      ),
      now,
      [
        [3, 50],
        [5, 30],
      ],
    ],
    // the first point within the first hour after a midnight inside the window counts whole
    [
      "a day's first point just after midnight",
      source(
        [
          [MIDNIGHT + 600, 40],
          [MIDNIGHT + H, 70],
        ],
        { daily: true },
      ),
      now,
      [
        [0, 40],
        [1, 30],
      ],
    ],
    // …but not when that midnight lies before the window
    [
      "that midnight outside the window",
      source(
        [
          [MIDNIGHT + 600, 40],
          [MIDNIGHT + H, 70],
        ],
        { daily: true },
      ),
      MIDNIGHT + 24 * H + 1800,
      [[1, 30]],
    ],
    // a new day starts the count again
    [
      "across midnight",
      source(
        [
          [MIDNIGHT - 2 * H, 500],
          [MIDNIGHT - H, 600],
          [MIDNIGHT + 2 * H, 30],
          [MIDNIGHT + 3 * H, 45],
        ],
        { daily: true },
      ),
      now,
      [
        [-1, 100],
        [3, 15],
      ],
    ],
    // hours before the window's first hour are left out
    [
      "points before the window",
      source([
        [now - 25 * H, 9],
        [now - 24 * H + 60, 3],
      ]),
      now,
      [[-4, 3]],
    ],
  ])("%s", (_name, s, at, expected) => {
    expect(hourly(s, at)).toEqual(expected);
  });
});

describe("series", () => {
  const now = MIDNIGHT + 20 * H;
  const rows = [
    { id: "a", name: "官网" },
    { id: "b", name: "官网" },
    { id: "c", name: "后台" },
    { id: "d", name: "无流量" },
  ];
  const sources = [
    source([[MIDNIGHT + H, 1]], { project: "a" }),
    source([[MIDNIGHT + H, 2]], { project: "b" }),
    source([], { project: "c" }),
    source([[MIDNIGHT + H, 4]], { project: "z" }),
  ];

  it("one series per row with a source, in row order; two projects of one name are two series", () => {
    const series = trafficSeries(rows, sources, now, null);
    expect(series.map((s) => [s.label, s.total, s.color])).toEqual([
      ["官网 · a", 1, "var(--s1)"],
      ["官网 · b", 2, "var(--s2)"],
      ["后台", null, "var(--s3)"],
    ]);
  });

  it.each([
    [
      "a project with points fades the others to 15 %",
      ["b"],
      ["color-mix(in srgb, var(--s1) 15%, transparent)", "var(--s2)", "color-mix(in srgb, var(--s3) 15%, transparent)"],
    ],
    ["a project without points fades nothing", ["c"], ["var(--s1)", "var(--s2)", "var(--s3)"]],
  ])("%s", (_name, highlighted, colors) => {
    expect(trafficSeries(rows, sources, now, highlighted).map((s) => s.color)).toEqual(colors);
  });

  it.each([
    [0, "var(--s1)"],
    [7, "var(--s8)"],
    [8, "hsl(20.064 67% 60%)"],
    [9, "hsl(157.572 67% 60%)"],
  ])("colour at position %d is %s", (position, color) => {
    expect(seriesColor(position)).toBe(color);
  });
});
