import { describe, expect, it } from "vitest";
import { formatNumber, groupThousands } from "./number";

describe("formatNumber without decimals", () => {
  it.each([
    // 万 and its boundaries
    [99_999, "99,999"],
    [100_000, "10万"],
    [123_456, "12.3万"],
    [999_999, "100万"],
    [1_234_567, "123万"],
    // 亿: two decimals kept unless all zeros, one decimal from 10^9
    [150_000_000, "1.50亿"],
    [100_000_000, "1亿"],
    [1_250_000_000, "12.5亿"],
    [3_000_000_000, "30亿"],
    // thousands, hundreds, tens
    [1_000, "1,000"],
    [12_345.6, "12,346"],
    [999.4, "999"],
    [100, "100"],
    [12.0, "12"],
    [12.34, "12.3"],
    [10, "10"],
    // below ten: two decimals, one trailing zero dropped, then a bare ".0"
    [1.5, "1.5"],
    [1, "1"],
    [0.05, "0.05"],
    [1.25, "1.25"],
    [9.999, "10"],
    [0, "0"],
    // the sign stays
    [-1_500, "-1,500"],
    [-123_456, "-12.3万"],
    [-0.25, "-0.25"],
  ])("%s → %s", (value, text) => {
    expect(formatNumber(value)).toBe(text);
  });

  it.each([[undefined], [null], [Number.NaN], [Number.POSITIVE_INFINITY]])("%s is missing", (value) => {
    expect(formatNumber(value)).toBe("—");
  });

  it("writes no minus sign on a value that rounds to zero", () => {
    expect(formatNumber(-0.001)).toBe("0");
    expect(formatNumber(-0.001, 2)).toBe("0.00");
    expect(formatNumber(-0)).toBe("0");
  });
});

describe("formatNumber with decimals", () => {
  it.each([
    [1_234_567.891, 2, "1,234,567.89"],
    [123_456, 0, "123,456"],
    [0.5, 3, "0.500"],
    [-1_500, 1, "-1,500.0"],
    [150_000_000, 0, "150,000,000"],
    // unusable counts are clamped instead of throwing
    [1.5, -2, "2"],
    [1.5, 2.9, "1.50"],
  ])("%s with %s → %s", (value, decimals, text) => {
    expect(formatNumber(value, decimals)).toBe(text);
  });

  it("treats a non-finite count as absent", () => {
    expect(formatNumber(123_456, Number.NaN)).toBe("12.3万");
  });
});

describe("groupThousands", () => {
  it.each([
    ["1", "1"],
    ["123", "123"],
    ["1234", "1,234"],
    ["123456", "123,456"],
    ["1234567.125", "1,234,567.125"],
  ])("%s → %s", (text, grouped) => {
    expect(groupThousands(text)).toBe(grouped);
  });
});
