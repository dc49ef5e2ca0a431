import { describe, expect, it } from "vitest";
import { clock, shortDateTime } from "../../core/format/time";
import { axisTimeLabels } from "./time-labels";

// Times built from local dates, so the expected texts hold in any time zone.
const local = (month: number, day: number, h: number, m: number) => new Date(2026, month - 1, day, h, m).getTime() / 1000;
const HOUR = 3600;

describe("axisTimeLabels", () => {
  const start = local(3, 7, 0, 0);
  const custom = (t: number) => `#${(t - start) / HOUR}`;

  it.each<[string, number, number, boolean, number, "clock" | "date" | "custom"]>([
    ["a day on a wide chart", 24, 800, false, 5, "clock"],
    ["a day below 400 px", 24, 399, false, 3, "clock"],
    ["a day at 400 px", 24, 400, false, 5, "clock"],
    ["36 hours still reads as clock times", 36, 570, false, 5, "clock"],
    ["two days below 580 px", 48, 579, false, 3, "date"],
    ["two days at 580 px", 48, 580, false, 5, "date"],
    ["a label function above 540 px", 48, 541, true, 9, "custom"],
    ["a label function at 540 px", 48, 540, true, 5, "custom"],
    ["a label function below 400 px", 48, 399, true, 3, "custom"],
  ])("%s", (_, hours, width, withFn, count, form) => {
    const labels = axisTimeLabels(start, start + hours * HOUR, width, withFn ? custom : undefined);
    expect(labels).toHaveLength(count);
    expect(labels.map((l) => l.t)).toEqual(Array.from({ length: count }, (_, i) => start + (hours * HOUR * i) / (count - 1)));
    expect(labels.map((l) => l.anchor)).toEqual(["start", ...Array(count - 2).fill("middle"), "end"]);
    const expected = { clock, date: shortDateTime, custom }[form];
    expect(labels.map((l) => l.text)).toEqual(labels.map((l) => expected(l.t)));
  });

  it("writes one label for a range of one instant", () => {
    expect(axisTimeLabels(start, start, 800)).toEqual([{ t: start, text: "00:00", anchor: "start" }]);
  });
});
