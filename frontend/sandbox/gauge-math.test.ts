import { describe, expect, it } from "vitest";
import { gaugeFigures } from "./gauge-math";

describe("gauge figures", () => {
  it.each([
    // value, max, warn, crit → state, fraction
    [95, undefined, 80, 90, "down", 0.95],
    [90, undefined, 80, 90, "down", 0.9], // at the danger limit
    [85, undefined, 80, 90, "warn", 0.85],
    [79.9, undefined, 80, 90, "ok", 0.799],
    [undefined, undefined, undefined, undefined, "ok", 0], // absent: an empty arc
    [150, undefined, undefined, undefined, "down", 1], // the fill stops at the end
    [-5, undefined, undefined, undefined, "ok", 0],
    [50, 0, undefined, undefined, "ok", 0.5], // a maximum of 0 counts as 100
    [300, 1000, 500, 800, "ok", 0.3],
    ["95", undefined, undefined, undefined, "ok", 0], // a text is no value
  ])("value %s of %s (warn %s, crit %s) is %s, filled %s", (value, max, warn, crit, state, fraction) => {
    const f = gaugeFigures({ value, max, warn, crit });
    expect(f.state).toBe(state);
    expect(f.fraction).toBeCloseTo(fraction, 6);
  });

  it("places the limit ticks on the arc from radius 38 to 54", () => {
    const [warn, crit] = gaugeFigures({ value: 0 }).ticks;
    // 80 % of the half circle: 36° above the right end
    expect(warn).toEqual({ x1: 90.74, y1: 39.66, x2: 103.69, y2: 30.26 });
    expect(crit.x1).toBeCloseTo(60 + 38 * Math.cos(Math.PI * 0.1), 2);
    // a limit beyond the maximum sits at the right end
    expect(gaugeFigures({ max: 50, warn: 80 }).ticks[0]).toEqual({ x1: 98, y1: 62, x2: 114, y2: 62 });
  });
});
