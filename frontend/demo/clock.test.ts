import { afterEach, describe, expect, it } from "vitest";
import { checkRange, dayStart, localHourReader, rangeHours } from "./clock";

const savedZone = process.env.TZ;
afterEach(() => {
  process.env.TZ = savedZone;
});

describe("localHourReader", () => {
  it.each([
    ["Asia/Shanghai", 1],
    ["America/New_York", 2],
    ["Europe/Berlin", 2],
    ["Australia/Lord_Howe", 2],
    ["Asia/Kathmandu", 1],
    ["UTC", 1],
  ])("agrees with the Date's own hours and minutes in %s, across its %s offsets of the year", (zone, offsetCount) => {
    process.env.TZ = zone;
    const hourOf = localHourReader();
    const start = Date.UTC(2026, 0, 1) / 1000;
    const wrong: string[] = [];
    const offsets = new Set<number>();
    // Every 5-minute step of a year, as the sample series are laid out.
    for (let t = start; t < start + 365 * 86400; t += 300) {
      const d = new Date(t * 1000);
      offsets.add(d.getTimezoneOffset());
      if (hourOf(t) !== d.getHours() + d.getMinutes() / 60) wrong.push(d.toString());
    }
    expect(wrong.slice(0, 3)).toEqual([]);
    expect(offsets.size).toBe(offsetCount);
  });
});

describe("day and range rules", () => {
  it.each([
    [Date.UTC(2026, 2, 10, 15, 59, 59) / 1000, Date.UTC(2026, 2, 9, 16) / 1000],
    [Date.UTC(2026, 2, 10, 16, 0, 0) / 1000, Date.UTC(2026, 2, 10, 16) / 1000],
  ])("a day in UTC+8 of %s starts at %s", (t, start) => {
    expect(dayStart(t)).toBe(start);
  });

  it.each([
    ["7d", "7d", 168],
    ["30d", "30d", 720],
    ["2h", "24h", 24],
    [undefined, "24h", 24],
    ["toString", "24h", 24],
  ])("range %s counts as %s of %s hours", (range, key, hours) => {
    expect([checkRange(range), rangeHours(range)]).toEqual([key, hours]);
  });
});
