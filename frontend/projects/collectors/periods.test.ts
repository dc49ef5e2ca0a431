import { describe, expect, it } from "vitest";
import { parsePeriod, periodChoices, periodText } from "./periods";

describe("periodText", () => {
  it.each([
    [45, "45 秒"],
    [60, "1 分钟"],
    [90, "1.5 分钟"],
    [300, "5 分钟"],
    [1800, "30 分钟"],
    [3599, "59.98 分钟"],
    [3600, "1 小时"],
    [5400, "1.5 小时"],
    [86_400, "24 小时"],
  ])("%i s reads %s", (seconds, text) => {
    expect(periodText(seconds)).toBe(text);
  });
});

describe("periodChoices", () => {
  const STANDARD = [60, 120, 300, 600, 900, 1800, 3600];
  it.each([
    ["a standard period adds nothing", 300, STANDARD],
    ["a shorter own period comes first", 45, [45, ...STANDARD]],
    ["a period between two standard ones sits between them", 420, [60, 120, 300, 420, 600, 900, 1800, 3600]],
    ["a longer own period comes last", 7200, [...STANDARD, 7200]],
    ["no period", undefined, STANDARD],
    ["a period that is not a number", "300", STANDARD],
    ["a zero or negative period", -5, STANDARD],
    ["NaN", Number.NaN, STANDARD],
  ])("%s", (_name, own, expected) => {
    expect(periodChoices(own)).toEqual(expected);
  });

  it("reads 每 and the text of each choice", () => {
    expect(periodChoices(45).map((s) => "每 " + periodText(s))).toEqual([
      "每 45 秒",
      "每 1 分钟",
      "每 2 分钟",
      "每 5 分钟",
      "每 10 分钟",
      "每 15 分钟",
      "每 30 分钟",
      "每 1 小时",
    ]);
  });
});

describe("parsePeriod", () => {
  it.each([
    ["3600", 3600],
    [" 120 ", 120],
    ["60", 60],
    ["86400", 86_400],
    ["", null],
    ["   ", null],
    ["59", null],
    ["86401", null],
    ["3600.5", null],
    ["1e3", null],
    ["-60", null],
    ["0x3c", null],
  ])("%j gives %j", (text, expected) => {
    expect(parsePeriod(text)).toBe(expected);
  });
});
