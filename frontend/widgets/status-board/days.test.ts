import { describe, expect, it } from "vitest";
import { dayDate, dayNumber, dayStrip, rateText } from "./days";

const at = (iso: string) => Date.parse(iso) / 1000;

describe("dayNumber and dayDate", () => {
  it.each([
    // Beijing midnight is 16:00 UTC of the day before.
    ["2026-03-09T15:59:59Z", "2026-03-09"],
    ["2026-03-09T16:00:00Z", "2026-03-10"],
    ["2026-03-10T00:00:00+08:00", "2026-03-10"],
    ["2026-03-09T23:59:59+08:00", "2026-03-09"],
    ["2026-12-31T16:00:00Z", "2027-01-01"],
    ["1970-01-01T00:00:00Z", "1970-01-01"],
  ])("%s is the Beijing day %s", (iso, date) => {
    expect(dayDate(dayNumber(at(iso)))).toBe(date);
  });

  it("puts two instants a second apart around Beijing midnight on consecutive days", () => {
    const before = dayNumber(at("2026-03-09T15:59:59Z"));
    expect(dayNumber(at("2026-03-09T16:00:00Z"))).toBe(before + 1);
  });
});

describe("dayStrip", () => {
  const today = dayNumber(at("2026-03-10T01:00:00+08:00"));

  it("draws 90 days ending today, coloured by the worst samples, and rates over them", () => {
    const strip = dayStrip(
      [
        { day: today, ok: 10, warn: 0, down: 0 },
        { day: today - 1, ok: 5, warn: 2, down: 0 },
        { day: today - 2, ok: 1, warn: 1, down: 1 },
        { day: today - 3, ok: 0, warn: 0, down: 0 },
        // Outside the 90 days: neither drawn nor counted.
        { day: today - 90, ok: 0, warn: 0, down: 50 },
        { day: today + 1, ok: 0, warn: 0, down: 50 },
      ],
      today,
    );
    expect(strip.cells).toHaveLength(90);
    expect(strip.cells[0].day).toBe(today - 89);
    expect(strip.cells.slice(-4).map((c) => c.status)).toEqual(["unknown", "down", "warn", "ok"]);
    expect(strip.cells[89].text).toBe("2026-03-10 · 正常 10 / 警告 0 / 异常 0");
    expect(strip.cells[86].text).toBe("2026-03-07 · 暂无采样");
    expect(strip.samples).toBe(20);
    expect(rateText(strip)).toBe("正常采样率 80.00% · 20 次");
  });

  it("shows a service without samples as 90 grey cells waiting for samples", () => {
    const strip = dayStrip([], today);
    expect(strip.cells.every((c) => c.status === "unknown")).toBe(true);
    expect(rateText(strip)).toBe("等待采样");
  });
});
