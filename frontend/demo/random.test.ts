import { describe, expect, it } from "vitest";
import { parkMiller } from "./random";

describe("parkMiller", () => {
  it("from seed 7 yields (state − 1) ÷ (2³¹ − 2) of the states 7 × 16807ⁿ", () => {
    const draw = parkMiller();
    expect(draw()).toBe((117649 - 1) / 2147483646);
    expect(draw()).toBe((1977326743 - 1) / 2147483646);
  });

  it("reaches the published check value: state 1043618065 after 10,000 draws from seed 1", () => {
    const draw = parkMiller(1);
    let value = 0;
    for (let i = 0; i < 10000; i++) value = draw();
    expect(value * 2147483646 + 1).toBeCloseTo(1043618065, 3);
  });
});
