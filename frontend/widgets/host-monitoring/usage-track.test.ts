import { describe, expect, it } from "vitest";
import { trackFill } from "./usage-track";

describe("trackFill", () => {
  it.each<[unknown, ReturnType<typeof trackFill>]>([
    [64, { now: 64, percent: 64, minPx: 2, level: "ok" }],
    // a sliver of use keeps 2 px
    [0.2, { now: 0.2, percent: 0.2, minPx: 2, level: "ok" }],
    [0, { now: 0, percent: 0, minPx: 0, level: "ok" }],
    [75, { now: 75, percent: 75, minPx: 2, level: "warn" }],
    [90, { now: 90, percent: 90, minPx: 2, level: "down" }],
    // out of range: drawn and announced within 0…100
    [130, { now: 100, percent: 100, minPx: 2, level: "down" }],
    [-5, { now: 0, percent: 0, minPx: 0, level: "ok" }],
    [undefined, undefined],
    ["50", undefined],
    [Number.NaN, undefined],
  ])("%s", (value, fill) => {
    expect(trackFill(value)).toEqual(fill);
  });
});
