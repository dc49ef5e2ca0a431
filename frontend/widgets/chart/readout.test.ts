import { describe, expect, it } from "vitest";
import { prepareSeries } from "./prepare-series";
import { candidateTimes, nearestTime, readoutPoint, readoutText, tooltipHeading, tooltipLeft, tooltipTop, utc8DayStart, type ReadoutOptions } from "./readout";
import { clock, shortDateTime } from "../../core/format/time";
import type { ChartPoint, ChartSeries } from "./types";

const HOUR = 3600;
/** 2026-03-08 00:00 in UTC+8. */
const MIDNIGHT = Date.UTC(2026, 2, 7, 16, 0) / 1000;

const pts = (...values: [number, number][]): ChartPoint[] => values.map(([t, v]) => ({ t, v }));

describe("utc8DayStart", () => {
  it.each([
    [MIDNIGHT, MIDNIGHT],
    [MIDNIGHT - 1, MIDNIGHT - 86400],
    [MIDNIGHT + 86399, MIDNIGHT],
    [0, -8 * HOUR],
  ])("%s starts its day at %s", (t, start) => {
    expect(utc8DayStart(t)).toBe(start);
  });
});

describe("readoutPoint", () => {
  // samples at 22:00 and 23:00 on one day and 02:00 on the next (UTC+8)
  const samples = pts([MIDNIGHT - 2 * HOUR, 410], [MIDNIGHT - HOUR, 480], [MIDNIGHT + 2 * HOUR, 35]);
  const asOf: ReadoutOptions = { asOf: true };

  it.each<[string, string | undefined, number, ReadoutOptions, number | undefined]>([
    ["as-of: the last sample before the time", undefined, MIDNIGHT - 0.5 * HOUR, asOf, 480],
    ["as-of: a sample exactly at the time", undefined, MIDNIGHT - HOUR, asOf, 480],
    ["as-of: nothing before the first sample", undefined, MIDNIGHT - 3 * HOUR, asOf, undefined],
    ["as-of: after the last sample it stays", undefined, MIDNIGHT + 5 * HOUR, asOf, 35],
    ["as-of: an ordinary series carries yesterday's value past midnight", undefined, MIDNIGHT + HOUR, asOf, 480],
    ["as-of: a daily counter shows nothing after midnight until its first sample", "daily", MIDNIGHT + HOUR, asOf, undefined],
    ["as-of: … and a second after midnight", "daily", MIDNIGHT, asOf, undefined],
    ["as-of: a daily counter the same evening", "daily", MIDNIGHT - 0.5 * HOUR, asOf, 480],
    ["as-of: a daily counter from its first sample of the day", "daily", MIDNIGHT + 2 * HOUR, asOf, 35],
    ["nearest: the closer sample", undefined, MIDNIGHT - 0.2 * HOUR, {}, 480],
    ["nearest: after the last", undefined, MIDNIGHT + 9 * HOUR, {}, 35],
    ["nearest: before the first", undefined, MIDNIGHT - 9 * HOUR, {}, 410],
    ["nearest: a tie goes to the earlier sample", undefined, MIDNIGHT - 1.5 * HOUR, {}, 410],
    ["nearest: a daily counter is not special", "daily", MIDNIGHT + 0.4 * HOUR, {}, 480],
    ["buckets: only a sample exactly at the time", undefined, MIDNIGHT - HOUR, { bucketMinutes: 60 }, 480],
    ["buckets: none between samples", undefined, MIDNIGHT - 0.9 * HOUR, { bucketMinutes: 60 }, undefined],
    ["buckets win over as-of", undefined, MIDNIGHT + HOUR, { asOf: true, bucketMinutes: 60 }, undefined],
  ])("%s", (_, counter, t, opts, value) => {
    expect(readoutPoint({ points: samples, counter }, t, opts)?.v).toBe(value);
  });

  it("takes the last of several samples at the same time as-of", () => {
    const dup = pts([100, 1], [200, 2], [200, 3], [300, 4]);
    expect(readoutPoint({ points: dup }, 200, asOf)?.v).toBe(3);
    expect(readoutPoint({ points: dup }, 250, asOf)?.v).toBe(3);
  });

  it("has no point for an empty series", () => {
    expect(readoutPoint({ points: [] }, 1, {})).toBeUndefined();
  });
});

describe("candidateTimes and nearestTime", () => {
  const series: ChartSeries[] = [
    { label: "a", points: pts([0, 1], [100, 1]) },
    { label: "b", points: pts([40, 1], [60, 1], [60, 2]) },
  ];
  const { used } = prepareSeries(series, "line");

  it.each<[string, Parameters<typeof candidateTimes>[1], number[]]>([
    ["lines: the first series only", { hasBars: false }, [0, 100]],
    ["as-of: every series", { hasBars: false, asOf: true }, [0, 40, 60, 100]],
    ["buckets: every series", { hasBars: false, bucketMinutes: 5 }, [0, 40, 60, 100]],
    ["bars: every series", { hasBars: true }, [0, 40, 60, 100]],
  ])("%s, distinct and ascending", (_, opts, times) => {
    expect(Array.from(candidateTimes(used, opts).times)).toEqual(times);
  });

  it("sorts the times of a series out of order", () => {
    const mixed = prepareSeries([{ label: "a", points: pts([30, 1], [10, 1], [20, 1], [10, 2]) }], "bar").used;
    expect(Array.from(candidateTimes(mixed, { hasBars: true }).times)).toEqual([10, 20, 30]);
  });

  it("merges many series", () => {
    const many = prepareSeries(
      Array.from({ length: 7 }, (_, i) => ({ label: `s${i}`, points: pts([i * 10, 1], [50, 1], [100 - i, 1]) })),
      "bar",
    ).used;
    expect(Array.from(candidateTimes(many, { hasBars: true }).times)).toEqual([0, 10, 20, 30, 40, 50, 60, 94, 95, 96, 97, 98, 99, 100]);
  });

  it.each([
    [45, { hasBars: true }, 40],
    [45, { hasBars: false }, 0],
    [50, { hasBars: true }, 40],
    [50, { hasBars: false }, 0],
    [-5, { hasBars: true }, 0],
    [1e9, { hasBars: true }, 100],
  ])("a pointer at %s lands on the nearest candidate, the earlier on a tie", (t, opts, hit) => {
    expect(nearestTime(candidateTimes(used, opts), t)).toBe(hit);
  });

  it("gives a tie to the time the earlier series holds", () => {
    const later = prepareSeries(
      [
        { label: "a", points: pts([60, 1]) },
        { label: "b", points: pts([40, 1]) },
      ],
      "bar",
    ).used;
    expect(nearestTime(candidateTimes(later, { hasBars: true }), 50)).toBe(60);
  });

  it("finds nothing without candidates", () => {
    expect(nearestTime(candidateTimes([], { hasBars: true }), 5)).toBeUndefined();
  });
});

describe("tooltip placement", () => {
  it.each([
    [600, 300, 300],
    [600, 20, 110],
    [600, 590, 490],
    [180, 10, 90],
    [180, 170, 90],
  ])("on a %s px chart, hovered at %s, centred at %s", (width, x, left) => {
    expect(tooltipLeft(x, width)).toBe(left);
  });

  it("sits below the legend when there are several series", () => {
    expect([tooltipTop(1), tooltipTop(2)]).toEqual([4, 28]);
  });
});

describe("tooltipHeading", () => {
  const t = MIDNIGHT + 10 * HOUR;
  it.each<[string, Parameters<typeof tooltipHeading>[1], string]>([
    ["plain", { now: t }, shortDateTime(t)],
    ["a closed bucket", { bucketMinutes: 60, now: t + 2 * HOUR }, `${shortDateTime(t)} – ${clock(t + HOUR)}`],
    ["a bucket ending now", { bucketMinutes: 60, now: t + HOUR }, `${shortDateTime(t)} – ${clock(t + HOUR)}`],
    ["a bucket still open", { bucketMinutes: 15, now: t + 60 }, `${shortDateTime(t)} – ${clock(t + 900)} · 统计中`],
    ["a heading function", { tooltipTime: (x) => `@${x}`, bucketMinutes: 15, now: t }, `@${t}`],
  ])("%s", (_, opts, heading) => {
    expect(tooltipHeading(t, opts)).toBe(heading);
  });
});

describe("readoutText", () => {
  it.each<[string, ChartPoint | undefined, Parameters<typeof readoutText>[1], { value: string; unit: string }]>([
    ["no point", undefined, { unit: "%" }, { value: "—", unit: "" }],
    ["with decimals and unit", { t: 0, v: 12.345 }, { decimals: 2, unit: "%" }, { value: "12.35", unit: "%" }],
    ["a small value", { t: 0, v: 0.0004 }, { unit: "s" }, { value: "0.00040", unit: "s" }],
    ["formatValue replaces number and unit", { t: 0, v: 2048 }, { formatValue: (v) => `${v / 1024} KB`, unit: "B" }, { value: "2 KB", unit: "" }],
  ])("%s", (_, p, opts, text) => {
    expect(readoutText(p, opts)).toEqual(text);
  });
});
