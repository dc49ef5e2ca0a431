import { describe, expect, it } from "vitest";
import { sparklinePaths } from "./sparkline-path";

describe("sparklinePaths", () => {
  it("spreads time over 120 units and values between 2 from the bottom and 4 from the top", () => {
    // height 34: y = 32 − (v − 10) / 10 × 28
    const { line, area } = sparklinePaths(
      [
        { t: 100, v: 10 },
        { t: 130, v: 20 },
        { t: 200, v: 15 },
      ],
      34,
    );
    expect(line).toBe("M0.0 32.0L36.0 4.0L120.0 18.0");
    expect(area).toBe(line + "L120.0 34L0.0 34Z");
  });

  it("draws a flat series along the bottom", () => {
    expect(
      sparklinePaths(
        [
          { t: 0, v: 7 },
          { t: 60, v: 7 },
        ],
        20,
      ).line,
    ).toBe("M0.0 18.0L120.0 18.0");
  });
});
