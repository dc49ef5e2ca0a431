import { describe, expect, it } from "vitest";
import { lineCaption, totalLine, type CounterSeries } from "./total-line";

// 00:00 of 2026-01-11 in UTC+8.
const MID = Date.UTC(2026, 0, 10, 16) / 1000;
const series = (counter: string | undefined, ...points: [number, number][]): CounterSeries => ({ counter, points: points.map(([t, v]) => ({ t, v })) });
const window = { from: MID - 7200, to: MID + 7200 };

describe("totalLine across a UTC+8 midnight", () => {
  it.each([
    // [case, series, bucket minutes, line as [t, v]]
    [
      "a daily counter restarts at the day change",
      [series("daily", [MID - 600, 100], [MID + 600, 5])],
      undefined,
      [
        [MID - 600, 100],
        [MID + 600, 5],
      ],
    ],
    [
      "an absent counter counts as daily",
      [series(undefined, [MID - 600, 100], [MID + 600, 5])],
      undefined,
      [
        [MID - 600, 100],
        [MID + 600, 5],
      ],
    ],
    // Yesterday's value of one daily series is forgotten even while another series reports today.
    [
      "every daily value is forgotten at the day change",
      [series("daily", [MID - 600, 100]), series("daily", [MID + 600, 5])],
      undefined,
      [
        [MID - 600, 100],
        [MID + 600, 5],
      ],
    ],
    // Within one day a daily counter's later reading replaces its earlier one: 10 then 25 is 25, not 35.
    [
      "a daily counter's readings of one day replace each other",
      [series("daily", [MID + 600, 10], [MID + 1200, 25])],
      undefined,
      [
        [MID + 600, 10],
        [MID + 1200, 25],
      ],
    ],
    // Another series' readings of the day add to it: one day's values are not forgotten per step.
    [
      "daily values of several series on one day add up",
      [series("daily", [MID + 600, 10], [MID + 1200, 25]), series("daily", [MID + 900, 5])],
      undefined,
      [
        [MID + 600, 10],
        [MID + 900, 15],
        [MID + 1200, 30],
      ],
    ],
    [
      "a total counter persists over the day change",
      [series("total", [MID - 600, 100], [MID + 600, 120])],
      undefined,
      [
        [MID - 600, 100],
        [MID + 600, 120],
      ],
    ],
    [
      "a total value stays while other series move, whatever order the series come in",
      [series("daily", [MID - 600, 50], [MID + 600, 3]), series("total", [MID - 600, 1000])],
      undefined,
      [
        [MID - 600, 1050],
        [MID + 600, 1003],
      ],
    ],
    [
      "interval values are summed per time only",
      [series("interval", [MID - 600, 10], [MID + 600, 4]), series("interval", [MID + 900, 1])],
      undefined,
      [
        [MID - 600, 10],
        [MID + 600, 4],
        [MID + 900, 1],
      ],
    ],
    [
      "points at one time give one line point",
      [series("interval", [MID, 3]), series("interval", [MID, 4]), series("daily", [MID, 10])],
      undefined,
      [[MID, 17]],
    ],
    // With a bucket every point is an interval value at its bucket's start.
    [
      "a bucket length makes every point an interval value",
      [series("daily", [MID + 60, 2], [MID + 300, 3]), series("total", [MID + 540, 1000])],
      10,
      [[MID, 1005]],
    ],
    ["points outside the window are left out", [series("total", [MID - 9000, 1], [MID + 9000, 2], [MID, 7])], undefined, [[MID, 7]]],
    [
      "points at the window's edges are kept",
      [series("interval", [window.from, 1], [window.to, 2])],
      undefined,
      [
        [window.from, 1],
        [window.to, 2],
      ],
    ],
    // Times in milliseconds lie far beyond the window.
    ["times in milliseconds are outside the window", [series("daily", [MID * 1000, 5])], undefined, []],
    ["non-finite values are skipped", [series("daily", [MID, Number.NaN], [MID + 60, 2])], undefined, [[MID + 60, 2]]],
  ])("%s", (_, list, bucketMinutes, expected) => {
    expect(totalLine(list, { ...window, bucketMinutes }).map((p) => [p.t, p.v])).toEqual(expected);
  });

  it("with a bucket, starts the window at `from` rounded down to the bucket", () => {
    const line = totalLine([series("interval", [MID + 60, 1])], { from: MID + 120, to: MID + 3600, bucketMinutes: 5 });
    expect(line).toEqual([{ t: MID, v: 1 }]);
  });
});

describe("lineCaption", () => {
  it.each([
    ["a bucket length", [series("daily")], "interval", 15, "15 分钟合计"],
    ["an interval curve", [series("daily")], "interval", undefined, "分时合计"],
    ["a daily series", [series("total"), series("daily")], "cumulative", undefined, "当日累计"],
    ["a series without counter", [series(undefined)], undefined, undefined, "当日累计"],
    ["only running totals", [series("total"), series("interval")], "cumulative", undefined, "累计总量"],
  ])("%s", (_, list, curve, bucket, caption) => {
    expect(lineCaption(list, curve, bucket)).toBe(caption);
  });
});
