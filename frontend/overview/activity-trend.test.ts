import { describe, expect, it } from "vitest";
import { activityDistribution, activitySeconds, spanChoices, spanLabel, spanStart, trendView, trendWindow } from "./activity-trend";

const END = 1_800_000_000;

describe("activityDistribution", () => {
  it.each([
    // [case, times, span hours, expected non-zero points as [index, count]]
    ["an entry at the end counts in the last point", [END], 24, [[23, 1]]],
    // Point 0 covers (start, start + s × 150]: the start itself lies just outside.
    ["an entry exactly at the start is outside", [END - 86400], 24, []],
    ["just after the start counts in the first point", [END - 86400 + 1], 24, [[0, 1]]],
    ["an edge between two points belongs to the earlier one", [END - 86400 + 3600], 24, [[0, 1]]],
    [
      "a 6 h span splits into 15 minute points",
      [END - 900, END - 899, END - 1],
      6,
      [
        [22, 1],
        [23, 2],
      ],
    ],
    ["future and unreadable times count nowhere", [END + 60, undefined], 24, []],
  ])("%s", (_, times, span, expected) => {
    const points = activityDistribution(times, END, span);
    expect(points).toHaveLength(24);
    expect(points.flatMap((p, i) => (p.v ? [[i, p.v]] : []))).toEqual(expected);
  });

  it("places point i at start + (i + 0.5) × s × 150", () => {
    const points = activityDistribution([], END, 24);
    expect(points[0].t).toBe(END - 86400 + 1800);
    expect(points[23].t).toBe(END - 1800);
  });
});

describe("spanLabel", () => {
  it.each([
    [0.5, "30m"],
    [0.25, "15m"],
    [1, "1h"],
    [6, "6h"],
    [24, "24h"],
    [1.25, "1.3h"], // at most one decimal
    [36, "36h"], // not a whole number of days
    [48, "2 天"],
    [168, "7 天"],
  ])("%s hours → %s", (hours, label) => {
    expect(spanLabel(hours)).toBe(label);
  });
});

describe("spans of the trend", () => {
  it.each([
    [24, [1, 6, 24]],
    [168, [1, 6, 24, 168]],
    [6, [1, 6]],
    [0.5, [0.5]],
  ])("a window of %s hours offers %j", (hours, spans) => {
    expect(spanChoices(hours)).toEqual(spans);
  });

  it.each([
    ["the widget's window", { from: END - 7 * 86400, to: END }, { to: END, hours: 168, bucketMinutes: undefined }],
    ["24 hours without `from`", { to: END }, { to: END, hours: 24, bucketMinutes: undefined }],
    ["now without `to`", {}, { to: 42, hours: 24, bucketMinutes: undefined }],
    ["the bucket length", { from: END - 3600, to: END, usageBucketMinutes: 15 }, { to: END, hours: 1, bucketMinutes: 15 }],
    ["junk", "nope", { to: 42, hours: 24, bucketMinutes: undefined }],
  ])("reads %s", (_, data, window) => {
    expect(trendWindow(data, 42)).toEqual(window);
  });

  it("floors a span's start to the bucket length", () => {
    // END − 3600 is not on a 7-minute boundary: the start goes down to the one below.
    const start = spanStart({ to: END, hours: 24, bucketMinutes: 7 }, 1);
    expect(start % 420).toBe(0);
    expect(END - 3600 - start).toBeGreaterThanOrEqual(0);
    expect(END - 3600 - start).toBeLessThan(420);
    expect(spanStart({ to: END, hours: 24 }, 6)).toBe(END - 6 * 3600);
  });
});

describe("the trend of a chart widget", () => {
  // END is on the hour; the window ends half an hour later, so a span's start falls mid-bucket.
  const TO = END + 1800;
  const widget = (data: Record<string, unknown>) => ({
    id: "w",
    type: "chart",
    title: "访问量",
    config: {},
    data: { to: TO, series: [{ label: "访问", points: [END - 3000, END - 1000, TO].map((t) => ({ t, v: 1 })) }], ...data },
  });
  it.each([
    // [case, widget data, span hours, axis start, first point kept]
    ["an hourly bucket: from the start floored to the hour", { from: TO - 86400, usageBucketMinutes: 60 }, 1, END - 3600, END - 3000],
    ["a 15-minute bucket", { from: TO - 86400, usageBucketMinutes: 15 }, 1, END - 1800, END - 1000],
    ["no bucket: from the unrounded start", { from: TO - 86400 }, 1, END - 1800, END - 1000],
    ["the whole window, on a bucket edge already", { from: TO - 6 * 3600, usageBucketMinutes: 30 }, 6, TO - 6 * 3600, END - 3000],
  ])("%s", (_, data, span, from, first) => {
    const w = widget(data);
    const view = trendView(w, [], trendWindow(w.data, 0), span);
    expect(view.from).toBe(from);
    expect(view.series[0].points[0].t).toBe(first);
    expect(view.series[0].points.every((p) => p.t >= view.from)).toBe(true); // the chart starts where the series were cut
  });

  it("draws the activity distribution over the span without a widget", () => {
    const view = trendView(undefined, [{ at: END - 60 }, { at: "nope" }], { to: END, hours: 24 }, 6);
    expect(view).toMatchObject({ title: "近期动态分布", note: "按最近 2 条动态统计", unit: "条", from: END - 6 * 3600 });
    expect(view.series[0].points.reduce((n, p) => n + p.v, 0)).toBe(1);
  });
});

describe("activitySeconds", () => {
  it.each([
    ["2026-01-01T00:00:00Z", Date.UTC(2026, 0, 1) / 1000],
    ["yesterday", undefined],
    ["", undefined],
    [null, undefined],
    [1_700_000_000, 1_700_000_000],
    [Number.NaN, undefined],
  ])("%j → %s", (at, seconds) => {
    expect(activitySeconds(at)).toBe(seconds);
  });
});
