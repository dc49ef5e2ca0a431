import { describe, expect, it } from "vitest";
import { frameHeight, requestedHeight } from "./frame-height";

describe("frame height", () => {
  it.each([
    // measured, requested, board, height
    [undefined, undefined, false, 120], // before the first report
    [undefined, 300, false, 300], // the request raises the initial height
    [80, undefined, false, 80],
    [10, undefined, false, 36], // at least 36
    [80, 200, false, 200], // raised to the request
    [500, 200, false, 500], // the content is taller than the request
    [5000, undefined, false, 1200], // capped
    [5000, undefined, true, 5000], // board mode allows more
    [80_000, undefined, true, 50_000],
    [80, 3000, false, 1200], // a request is capped too
    [80, Infinity, false, 80], // a request that is not finite counts as none
    [80, -50, false, 80], // so does a negative one
    [80, NaN, false, 80],
    [-20, undefined, false, 36],
  ])("measured %s, requested %s, board %s → %s", (measured, requested, board, height) => {
    expect(frameHeight(measured, requested, board)).toBe(height);
  });

  it.each([
    [200, 200],
    [0, 0],
    [-1, undefined],
    [Infinity, undefined],
    ["200", undefined],
    [null, undefined],
  ])("requested height %s counts as %s", (value, wanted) => {
    expect(requestedHeight(value)).toBe(wanted);
  });
});
