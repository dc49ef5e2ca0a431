import { describe, expect, it } from "vitest";
import { generateSeries } from "./series-generator";
import { NOW, utc8Hour } from "./test-backend";

function counting(value = 0.5) {
  const draw = () => {
    draw.calls++;
    return value;
  };
  draw.calls = 0;
  return draw;
}

describe("generateSeries", () => {
  it("ends at now rounded down to the step, one step apart, oldest first", () => {
    const points = generateSeries({ base: 1, amplitude: 0, noise: 0, hours: 24 }, counting(), NOW, utc8Hour);
    expect(points).toHaveLength(289);
    expect(points[288].t).toBe(Math.floor(NOW / 300) * 300);
    expect(points[1].t - points[0].t).toBe(300);
  });

  it.each([
    ["a flat series", {}, 289],
    ["a traffic profile", { profile: 1 }, 578],
  ])("draws once per point, twice with a profile: %s", (_name, extra, calls) => {
    const draw = counting();
    generateSeries({ base: 1, amplitude: 0, noise: 0, ...extra }, draw, NOW, utc8Hour);
    expect(draw.calls).toBe(calls);
  });

  it("follows the daily sine with its trend, floor and one decimal", () => {
    const noon = Date.UTC(2026, 2, 10, 6, 0, 0) / 1000; // 14:00 in UTC+8
    const [point] = generateSeries({ base: 50, amplitude: 10, noise: 4, hours: 0, trend: 0.5 }, () => 1, noon, utc8Hour);
    // sin((14 − 8) ÷ 24 × 2π) = 1; the draw 1 adds half the noise; the trend adds nothing at index 0.
    expect(point).toEqual({ t: noon, v: 62 });
    const [floored] = generateSeries({ base: 1, amplitude: 10, noise: 0, hours: 0, floor: 3 }, () => 0.5, noon - 12 * 3600, utc8Hour);
    expect(floored.v).toBe(3);
    const trended = generateSeries({ base: 0, amplitude: 0, noise: 0, hours: 1, step: 600, trend: 0.04 }, () => 0.5, noon, utc8Hour);
    expect(trended.map((p) => p.v)).toEqual([0, 0, 0.1, 0.1, 0.2, 0.2, 0.2]);
  });

  it("shapes a profile with three humps of daily traffic", () => {
    const day = Date.UTC(2026, 2, 9, 16, 0, 0) / 1000; // midnight in UTC+8
    const points = generateSeries({ base: 1000, amplitude: 0, noise: 0, hours: 24, profile: 0 }, () => 0.5, day + 86400, utc8Hour);
    const at = (hour: number) => points.find((p) => p.t === day + hour * 3600)!.v;
    expect(at(4)).toBeLessThan(150);
    expect(at(14)).toBeGreaterThan(5 * at(4));
  });
});
