import { describe, expect, it } from "vitest";
import { stepTime, type StepKey } from "./time-steps";

describe("keyboard steps", () => {
  const times = Float64Array.from([10, 20, 30, 40]);

  it.each<[number | undefined, StepKey, number]>([
    [undefined, "next", 10],
    [undefined, "previous", 40],
    [20, "next", 30],
    [20, "previous", 10],
    [40, "next", 40],
    [10, "previous", 10],
    [25, "next", 30],
    [25, "previous", 20],
    [30, "first", 10],
    [undefined, "last", 40],
  ])("from %s, %s goes to %s", (current, key, next) => {
    expect(stepTime(times, current, key)).toBe(next);
  });

  it("goes nowhere without times", () => {
    expect(stepTime([], undefined, "next")).toBeUndefined();
  });
});
