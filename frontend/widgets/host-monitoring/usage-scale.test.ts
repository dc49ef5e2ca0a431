import { describe, expect, it } from "vitest";
import { metricColor, usageScale, usageValueText } from "./usage-scale";

const GiB = 1024 ** 3;

describe("usageScale", () => {
  it.each<[string, unknown, number | undefined, { divisor: number; unit: string; decimals: number }]>([
    ["bytes in GB, base 1024", "B", 3 * GiB, { divisor: GiB, unit: "GB", decimals: 2 }],
    ["just below a GB stays MB", "B", GiB - 1, { divisor: 1024 ** 2, unit: "MB", decimals: 2 }],
    ["exactly 1 KB", "B", 1024, { divisor: 1024, unit: "KB", decimals: 2 }],
    ["bytes below a KB keep no decimals", "B", 1000, { divisor: 1, unit: "B", decimals: 0 }],
    ["at most T", "B", 5 * 1024 ** 5, { divisor: 1024 ** 4, unit: "TB", decimals: 2 }],
    ["bit rates step by 1000", "bps", 2_500_000, { divisor: 1e6, unit: "Mbps", decimals: 2 }],
    ["1000 bps is 1 Kbps", "bps", 1000, { divisor: 1000, unit: "Kbps", decimals: 2 }],
    ["no points", "B", undefined, { divisor: 1, unit: "B", decimals: 0 }],
    ["counts have no decimals", "次", 12_345, { divisor: 1, unit: "次", decimals: 0 }],
    ["个", "个", 3, { divisor: 1, unit: "个", decimals: 0 }],
    ["人", "人", 3, { divisor: 1, unit: "人", decimals: 0 }],
    ["张", "张", 3, { divisor: 1, unit: "张", decimals: 0 }],
    ["percentages keep two", "%", 99, { divisor: 1, unit: "%", decimals: 2 }],
    ["other units are not prefixed", "MB", 5 * GiB, { divisor: 1, unit: "MB", decimals: 2 }],
    ["a unit that is no text", 7, 10, { divisor: 1, unit: "", decimals: 2 }],
  ])("%s", (_name, unit, largest, scale) => {
    expect(usageScale(unit, largest)).toEqual(scale);
  });
});

describe("usageValueText", () => {
  it.each<[unknown, string, number | undefined, string]>([
    [3 * GiB, "B", 3 * GiB, "3.00 GB"],
    [1_234_567, "次", 1_234_567, "1,234,567 次"],
    // no blank before "%"
    [85.321, "%", 99, "85.32%"],
    [12, "", 12, "12.00"],
    [undefined, "B", 10, "—"],
    [null, "次", 10, "—"],
    ["12", "次", 10, "—"],
  ])("%s %s", (value, unit, largest, text) => {
    expect(usageValueText(value, usageScale(unit, largest))).toBe(text);
  });
});

describe("metricColor", () => {
  it("follows the series colours 1, 4, 2, 3, 5, 6, 7, 8 and wraps", () => {
    expect(Array.from({ length: 9 }, (_, i) => metricColor(i))).toEqual([1, 4, 2, 3, 5, 6, 7, 8, 1].map((n) => `var(--s${n})`));
  });
});
