import { describe, expect, it } from "vitest";
import { niceTicks } from "./ticks";

describe("niceTicks", () => {
  it.each([
    // all values 5: the range is 0…5.1, five intervals wanted
    [0, 5.1, 5, [0, 2, 4, 6]],
    [0, 1, 4, [0, 0.25, 0.5, 0.75, 1]],
    // a raw step of 20.6 takes 25
    [0, 103, 5, [0, 25, 50, 75, 100, 125]],
    // below zero the first tick is rounded down
    [-2, 3.06, 5, [-2, 0, 2, 4]],
    [-7, 0, 3, [-7.5, -5, -2.5, 0]],
    // float noise is rounded away
    [0, 0.3, 3, [0, 0.1, 0.2, 0.3]],
    [0, 0.7, 7, [0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7]],
    // a flat range widens by one
    [5, 5, 4, [5, 5.25, 5.5, 5.75, 6]],
    [0, 0.00306, 5, [0, 0.001, 0.002, 0.003, 0.004]],
    // steps finer than a millionth keep their digits
    [0, 4.08e-7, 5, [0, 1e-7, 2e-7, 3e-7, 4e-7, 5e-7]],
    [1e9, 1.02e9, 4, [1e9, 1.005e9, 1.01e9, 1.015e9, 1.02e9]],
  ])("%s…%s in %s intervals", (low, high, intervals, ticks) => {
    expect(niceTicks(low, high, intervals)).toEqual(ticks);
  });

  it("aims at four intervals by default", () => {
    expect(niceTicks(0, 8)).toEqual([0, 2, 4, 6, 8]);
  });

  it.each([
    [Number.NaN, 1],
    [0, Number.POSITIVE_INFINITY],
  ])("gives no ticks for %s…%s", (low, high) => {
    expect(niceTicks(low, high, 5)).toEqual([]);
  });
});
