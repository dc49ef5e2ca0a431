import { describe, expect, it } from "vitest";
import { meterFill, numberText, pointsOf, seriesOf } from "./numbers";

describe("board numbers", () => {
  it.each([
    [1234.567, "1,234.57"],
    [0.5, "0.5"],
    [12, "12"],
    [NaN, "—"],
    ["12", "—"],
    [null, "—"],
  ])("%j → %s", (value, text) => {
    expect(numberText(value)).toBe(text);
  });

  it("reads series as lists or objects, dropping malformed points and sorting them", () => {
    expect(seriesOf([{ label: "a", points: [{ t: 2, v: 1 }, { t: 1, v: "x" }, { t: 1, v: 3 }, null] }, { metric: "m", points: "x" }, "junk"])).toEqual([
      {
        label: "a",
        points: [
          { t: 1, v: 3 },
          { t: 2, v: 1 },
        ],
      },
      { label: "m", points: [] },
    ]);
    expect(seriesOf({ cpu: [{ t: 1, v: 2 }] })).toEqual([{ label: "cpu", points: [{ t: 1, v: 2 }] }]);
    expect(seriesOf(5)).toEqual([]);
    expect(pointsOf([{ t: Infinity, v: 1 }])).toEqual([]);
  });

  it.each([
    [null, 0],
    [-4, 0],
    [42.5, 42.5],
    [180, 100],
  ])("meter of %j fills %j", (value, fill) => {
    expect(meterFill(value)).toBe(fill);
  });
});
