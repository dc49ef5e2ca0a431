import { describe, expect, it } from "vitest";
import {
  clampView,
  defaultView,
  fitView,
  minScale,
  revealShift,
  toAreaPoint,
  wheelAmounts,
  wheelAxisMove,
  wheelZoomFactor,
  zoomCentre,
  zoomStep,
  type Size,
  type View,
} from "./view-math";

const area: Size = { width: 816, height: 400 };

describe("default view", () => {
  it.each([
    // narrower than the area with align-width: scale 1, centred
    ["narrow canvas, align-width", { width: 400, height: 200 }, { alignWidth: true }, { x: 208, y: 100, scale: 1 }],
    // twice the usable width (800): half size from the left margin, centred vertically
    ["twice the usable width", { width: 1600, height: 400 }, { alignWidth: true }, { x: 8, y: 100, scale: 0.5 }],
    // too wide without align-width: scale 1, the margin at the left
    ["wide canvas, no align", { width: 1600, height: 200 }, {}, { x: 8, y: 100, scale: 1 }],
    // wall mode is top-aligned
    ["wall", { width: 400, height: 200 }, { wall: true }, { x: 208, y: 8, scale: 1 }],
    // taller than the area: the top margin
    ["tall canvas", { width: 400, height: 900 }, {}, { x: 208, y: 8, scale: 1 }],
  ])("%s", (_name, canvas, options, view) => {
    expect(defaultView(area, canvas, options)).toEqual(view);
  });

  it("ignores align-width before the area is measured", () => {
    expect(defaultView({ width: 0, height: 0 }, { width: 500, height: 100 }, { alignWidth: true }).scale).toBe(1);
  });
});

describe("fit view", () => {
  it.each([
    // the whole canvas shrinks to the narrower of the two ratios
    ["wide", area, { width: 1600, height: 200 }, 1000, { scale: 0.5, x: 8, y: 150 }],
    // never above 1
    ["small", area, { width: 100, height: 100 }, 1000, { scale: 1, x: 358, y: 150 }],
    // the area counts at most 80 % of the window height: 0.8 × 300 = 240, (240 − 16) / 448 = 0.5
    ["short window", area, { width: 400, height: 448 }, 300, { scale: 0.5, x: 308, y: 8 }],
    // a huge canvas stops at 0.01
    ["huge", area, { width: 1e6, height: 1e6 }, 1000, { scale: 0.01 }],
  ])("%s", (_name, a, canvas, windowHeight, expected) => {
    expect(fitView(a, canvas, windowHeight)).toMatchObject(expected);
  });

  it("gives a minimum scale never above 0.2", () => {
    const canvas = { width: 400, height: 200 };
    expect(minScale(fitView(area, canvas, 1000), defaultView(area, canvas))).toBe(0.2);
    const big = { width: 8000, height: 200 };
    expect(minScale(fitView(area, big, 1000), defaultView(area, big, { alignWidth: true }))).toBe(0.1);
  });
});

describe("clamping and zoom step", () => {
  const canvas = { width: 1000, height: 600 };
  const frame = { area, canvas, min: 0.1 };

  it.each([
    // far to the right: 48 px of the canvas stay in view
    ["past the right edge", { x: 5000, y: 0, scale: 1 }, { x: 816 - 48, y: 0 }],
    ["past the left edge", { x: -5000, y: -5000, scale: 1 }, { x: 48 - 1000, y: 48 - 600 }],
    // a tiny canvas keeps half of itself in view: r = min(48, 408, 10)
    ["tiny canvas", { x: -100, y: 900, scale: 0.02 }, { x: 10 - 20, y: 400 - 6 }],
  ])("%s", (_name, view, expected) => {
    expect(clampView(view, area, canvas)).toMatchObject(expected);
  });

  it.each([
    // the canvas point under (100, 100) stays there while the scale doubles
    ["zoom about a point", { x: 0, y: 0, scale: 1 }, { x: 100, y: 100 }, { x: 100, y: 100 }, 2, { x: -100, y: -100, scale: 2 }],
    // a pan is a step from (0, 0) to the shift
    ["pan", { x: 10, y: 20, scale: 1 }, { x: 0, y: 0 }, { x: -30, y: 5 }, 1, { x: -20, y: 25, scale: 1 }],
    // a pinch that doubles the distance stops at scale 4
    ["scale limit", { x: 0, y: 0, scale: 3 }, { x: 0, y: 0 }, { x: 0, y: 0 }, 2, { scale: 4 }],
    ["minimum", { x: 0, y: 0, scale: 0.15 }, { x: 0, y: 0 }, { x: 0, y: 0 }, 0.5, { scale: 0.1 }],
  ])("%s", (_name, view: View, from, to, factor, expected) => {
    expect(zoomStep(view, from, to, factor, frame)).toMatchObject(expected);
  });
});

describe("wheel", () => {
  it.each([
    // pixels, lines (16 px) and pages (the area's height)
    ["pixels", { deltaMode: 0, deltaX: 3, deltaY: 10, shiftKey: false }, { x: 3, y: 10 }],
    ["lines", { deltaMode: 1, deltaX: 1, deltaY: 3, shiftKey: false }, { x: 16, y: 48 }],
    ["pages", { deltaMode: 2, deltaX: 0, deltaY: 1, shiftKey: false }, { x: 0, y: 400 }],
    // Shift turns the vertical wheel sideways
    ["shift", { deltaMode: 1, deltaX: 5, deltaY: 2, shiftKey: true }, { x: 32, y: 0 }],
  ])("%s", (_name, input, expected) => {
    expect(wheelAmounts(input, 400)).toMatchObject(expected);
  });

  it.each([
    // a canvas that fits (with the margins) lets the page scroll
    ["fits", 50, 8, 400, 384, 0],
    ["no amount", 0, 8, 400, 1000, 0],
    // scrolling down moves the canvas up as far as its bottom plus the margin
    ["down, room", 50, 8, 400, 1000, -50],
    ["down, near the bottom", 50, -580, 400, 1000, -28],
    // at the bottom edge of a tall canvas the wheel passes to the page
    ["down, at the bottom", 50, -608, 400, 1000, 0],
    ["up, room", -50, -100, 400, 1000, 50],
    ["up, near the top", -50, -20, 400, 1000, 28],
    ["up, at the top", -50, 8, 400, 1000, 0],
  ])("pan %s", (_name, amount, offset, extent, scaled, move) => {
    expect(wheelAxisMove(amount, offset, extent, scaled)).toBe(move);
  });

  it.each([
    [0, 1],
    // −100 × −0.009 = 0.9, limited to 0.35
    [-100, Math.exp(0.35)],
    [100, Math.exp(-0.35)],
    [10, Math.exp(-0.09)],
  ])("zooms by e^k for %s", (dy, factor) => {
    expect(wheelZoomFactor(dy)).toBeCloseTo(factor, 10);
  });
});

describe("positions in a zoomed page", () => {
  // the page is zoomed to 150 %: 600 client pixels take 900 on screen
  const box = { left: 100, top: 50, width: 900, height: 450, clientWidth: 600, clientHeight: 300 };

  it("converts client positions to the area's pixels", () => {
    expect(toAreaPoint(550, 200, box)).toEqual({ x: 300, y: 100 });
  });

  it.each([
    // the whole area is in the window: its middle
    ["in view", 2000, { x: 300, y: 150 }],
    // only 150 screen pixels (100 area pixels) are visible: the middle of those
    ["cut by the window", 200, { x: 300, y: 50 }],
    ["below the window", 10, { x: 300, y: 0 }],
  ])("centres button zooms %s", (_name, windowHeight, centre) => {
    expect(zoomCentre(box, windowHeight)).toEqual(centre);
  });
});

describe("keeping focus in view", () => {
  it.each([
    ["inside", { left: 10, top: 10, right: 100, bottom: 60 }, { x: 0, y: 0 }],
    ["off the left and top", { left: -30, top: -5, right: 50, bottom: 40 }, { x: 34, y: 9 }],
    ["off the right and bottom", { left: 780, top: 380, right: 900, bottom: 450 }, { x: -88, y: -54 }],
    // wider than the area: its left edge wins
    ["wider than the area", { left: 100, top: 10, right: 1100, bottom: 40 }, { x: -96, y: 0 }],
  ])("%s", (_name, box, shift) => {
    expect(revealShift(box, area)).toEqual(shift);
  });
});
