import { describe, expect, it } from "vitest";
import { niceStep, shareText, sumValues, usageValueText } from "./usage-text";

describe("niceStep", () => {
  it.each([
    // [largest value, step]
    [1234, 400],
    [0, 0.3], // counted as 1, and free of float noise
    [1, 0.3],
    [4, 1],
    [5, 2],
    [100, 30],
    [99_999, 30_000],
    [0.02, 0.005],
    [-5, 0.3], // a negative maximum counts as 1
    [Number.NaN, 0.3],
  ])("%s → %s", (max, step) => {
    expect(niceStep(max)).toBe(step);
  });

  it("gives an axis of four steps that covers the largest value", () => {
    for (const max of [1, 7, 13, 1234, 98_765, 0.37]) expect(4 * niceStep(max)).toBeGreaterThanOrEqual(max);
  });
});

describe("usageValueText", () => {
  it.each([
    // [value, unit, text]
    [0.004, "GB", "4 MB"],
    [2500, "MB", "2.5 GB"],
    [0.004, undefined, "<0.01"],
    [0.004, "次", "<0.01 次"],
    [1234567.891, "次", "1,234,567.89 次"],
    [999.999, "B", "1,000 B"], // rounding never moves the unit
    [1500, "PB", "1,500 PB"], // nothing above PB
    [0.5, "B", "0.5 B"], // nothing below B
    [0, "GB", "0 B"], // zero scales down to B and stops
    [-3, "KB", "-3,000 B"], // so does a negative value
    [12, "KiB", "12 KiB"], // binary units are not scaled
    [null, "MB", "—"],
    [Number.NaN, "MB", "—"],
    [Number.POSITIVE_INFINITY, "MB", "—"],
  ])("%s %s → %s", (value, unit, text) => {
    expect(usageValueText(value, unit)).toBe(text);
  });
});

describe("shareText", () => {
  it.each([
    // [value, total, text]
    [5, 10_000, "<0.1%"], // 0.05 %
    [1, 1000, "0.1%"],
    [1, 3, "33.3%"],
    [10, 10, "100.0%"],
    [0, 10, "0.0%"],
    [null, 10, "—"],
    [5, 0, "—"],
    [5, null, "—"],
    [Number.NaN, 10, "—"],
  ])("%s of %s → %s", (value, total, text) => {
    expect(shareText(value, total)).toBe(text);
  });
});

describe("sumValues", () => {
  it.each([
    [[1, null, 2], 3],
    [[null, null], null],
    [[], null],
    [[Number.NaN, 4], 4],
  ])("%j → %s", (values, sum) => {
    expect(sumValues(values)).toBe(sum);
  });
});
