import { describe, expect, it } from "vitest";
import { formatSmallNumber } from "./small-number";

describe("formatSmallNumber", () => {
  it.each([
    // below 0.01: one digit past the first significant one
    [0.002, undefined, "0.0020"],
    [0.0004, undefined, "0.00040"],
    [0.0099, undefined, "0.0099"],
    [-0.002, undefined, "-0.0020"],
    // more decimals when asked, at most eight
    [0.005, 6, "0.005000"],
    [0.005, 12, "0.00500000"],
    [1.234e-9, undefined, "0.00000000"],
    // from 0.01 on, and 0 itself: the compact number format
    [0, undefined, "0"],
    [0.01, undefined, "0.01"],
    [0.25, undefined, "0.25"],
    [12.34, undefined, "12.3"],
    [12.34, 2, "12.34"],
    [1234, undefined, "1,234"],
    [123_456, undefined, "12.3万"],
  ])("%s with %s decimals → %s", (value, decimals, text) => {
    expect(formatSmallNumber(value, decimals)).toBe(text);
  });
});
