import { describe, expect, it } from "vitest";
import { prepareSeries } from "./prepare-series";
import { buildScale, chartHeight, type ScaleOptions } from "./scale";
import { stackBars } from "./stacking";
import type { ChartSeries } from "./types";

const DAY = 86400;
const line = (values: [number, number][], extra: Partial<ChartSeries> = {}): ChartSeries => ({
  label: "s",
  points: values.map(([t, v]) => ({ t, v })),
  ...extra,
});

function scaleOf(series: ChartSeries[], opts: Partial<ScaleOptions> = {}, kind: "area" | "bar" = "area") {
  const prepared = prepareSeries(series, kind);
  return buildScale(prepared, stackBars(prepared.bars), { width: 800, height: 190, ...opts });
}

describe("buildScale", () => {
  it("gives a flat series of fives the ticks 0, 2, 4, 6 on a wide chart", () => {
    const s = scaleOf([
      line([
        [0, 5],
        [60, 5],
        [120, 5],
      ]),
    ])!;
    expect(s.ticks).toEqual([0, 2, 4, 6]);
    expect(s.tickLabels).toEqual(["0", "2", "4", "6"]);
  });

  it("aims at three intervals below 480 px", () => {
    expect(
      scaleOf(
        [
          line([
            [0, 0],
            [60, 100],
          ]),
        ],
        { width: 479 },
      )!.ticks,
    ).toEqual([0, 50, 100, 150]);
    expect(
      scaleOf(
        [
          line([
            [0, 0],
            [60, 100],
          ]),
        ],
        { width: 480 },
      )!.ticks,
    ).toEqual([0, 25, 50, 75, 100, 125]);
  });

  it("lets `from` widen the time axis and `to` never narrow it", () => {
    const first = 10 * DAY;
    const s = scaleOf(
      [
        line([
          [first, 1],
          [first + 3600, 2],
        ]),
      ],
      { from: first - DAY, to: first + 60 },
    )!;
    expect([s.t0, s.t1]).toEqual([first - DAY, first + 3600]);
    expect(s.x(first - DAY)).toBe(s.left);
    // a day of empty axis before an hour of data: the data starts 24/25 of the way across
    expect(s.x(first)).toBeCloseTo(s.left + (s.plotWidth * 24) / 25, 6);
    expect(s.x(first + 3600)).toBe(s.left + s.plotWidth);
  });

  it("keeps zero and every running stack sum on the value axis", () => {
    const bars = [line([[0, 30]], { kind: "bar", stack: "a" }), line([[0, 40]], { kind: "bar", stack: "a" }), line([[0, -20]], { kind: "bar", stack: "a" })];
    const s = scaleOf(bars, {}, "bar")!;
    expect(s.ticks[0]).toBeLessThanOrEqual(-20);
    expect(s.ticks[s.ticks.length - 1]).toBeGreaterThanOrEqual(70 * 1.02);
    const positive = scaleOf([
      line([
        [0, 50],
        [60, 80],
      ]),
    ])!;
    expect(positive.ticks[0]).toBe(0);
    const negative = scaleOf([
      line([
        [0, -5],
        [60, -3],
      ]),
    ])!;
    expect(negative.ticks).toEqual([-6, -4, -2, 0, 2]);
  });

  it("maps the lowest tick to the plot's bottom and the highest to its top", () => {
    const s = scaleOf([
      line([
        [0, 5],
        [60, 5],
      ]),
    ])!;
    expect(s.y(0)).toBe(8 + s.plotHeight);
    expect(s.y(6)).toBe(8);
    expect(s.plotHeight).toBe(190 - 8 - 22);
    expect(s.plotWidth).toBe(800 - s.left - 9);
  });

  it.each<[string, number, Partial<ScaleOptions>, number]>([
    ["short labels on a wide chart", 1000, {}, 45],
    ["short labels below 400 px", 10, { width: 399 }, 38],
    ["wide labels below 400 px", 1000, { width: 399 }, Math.ceil("1,500".length * 6.5) + 10],
    ["the unit on the axis", 1000, { unit: "requests", showAxisUnit: true }, Math.ceil("1,250 requests".length * 6.5) + 10],
    ["a unit that is not shown", 1000, { unit: "requests" }, 45],
    ["formatted labels", 1000, { formatValue: (v) => `${v} bytes per second` }, Math.ceil("1250 bytes per second".length * 6.5) + 10],
  ])("left margin with %s", (_, max, opts, left) => {
    expect(
      scaleOf(
        [
          line([
            [0, 0],
            [60, max],
          ]),
        ],
        opts,
      )!.left,
    ).toBe(left);
  });

  it("writes the unit after a space, and formatValue alone when given", () => {
    expect(
      scaleOf(
        [
          line([
            [0, 0],
            [60, 5],
          ]),
        ],
        { unit: "%", showAxisUnit: true },
      )!.tickLabels[1],
    ).toBe("2 %");
    expect(
      scaleOf(
        [
          line([
            [0, 0],
            [60, 5],
          ]),
        ],
        { unit: "%", showAxisUnit: true, formatValue: (v) => `<${v}>` },
      )!.tickLabels[1],
    ).toBe("<2>");
  });

  it.each<[string, ChartSeries[], number]>([
    ["no series", [], 800],
    ["only empty series", [line([])], 800],
    ["a chart narrower than 40 px", [line([[0, 1]])], 39],
  ])("has no scale with %s", (_, series, width) => {
    expect(scaleOf(series, { width })).toBeNull();
  });

  it("places a single point at the plot's left edge", () => {
    const s = scaleOf([line([[1000, 3]])])!;
    expect(s.x(1000)).toBe(s.left);
    expect(s.ticks).toEqual([0, 1, 2, 3, 4]);
  });
});

describe("chartHeight", () => {
  it.each([
    [190, 479, 148],
    [190, 480, 190],
    [120, 300, 120],
    [300, 1000, 300],
  ])("height %s at width %s → %s", (height, width, result) => {
    expect(chartHeight(height, width)).toBe(result);
  });
});
