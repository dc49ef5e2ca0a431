import { describe, expect, it } from "vitest";
import { DragGesture } from "./drag-gesture";
import { keyAction } from "./keys";

describe("drag gesture", () => {
  it.each([
    // 3 px and back: still a click
    ["3 px", [{ x: 103, y: 100 }], false],
    ["10 px", [{ x: 110, y: 100 }], true],
    // just below the threshold on the diagonal (3, 3.9): 4.92 px
    ["4.9 px diagonal", [{ x: 103, y: 103.9 }], false],
    ["5 px", [{ x: 100, y: 105 }], true],
  ])("a single pointer moved %s: moved = %s", (_name, moves, moved) => {
    const g = new DragGesture();
    g.press(1, { x: 100, y: 100 }, true);
    const steps = moves.map((m) => g.move(1, m));
    expect(g.moved).toBe(moved);
    expect(steps.every((s) => s === null)).toBe(!moved);
  });

  it("drags by the move once past the threshold, measured from the press", () => {
    const g = new DragGesture();
    g.press(1, { x: 100, y: 100 }, true);
    expect(g.move(1, { x: 103, y: 100 })).toBeNull();
    expect(g.move(1, { x: 110, y: 100 })).toEqual({ from: { x: 100, y: 100 }, to: { x: 110, y: 100 }, factor: 1 });
    // once moving, every move counts
    expect(g.move(1, { x: 111, y: 100 })).toEqual({ from: { x: 110, y: 100 }, to: { x: 111, y: 100 }, factor: 1 });
  });

  it("pinches at once: doubling the distance doubles the scale about the midpoint", () => {
    const g = new DragGesture();
    g.press(1, { x: 100, y: 100 }, true);
    g.press(2, { x: 200, y: 100 }, true);
    expect(g.moved).toBe(true);
    expect(g.move(2, { x: 300, y: 100 })).toEqual({ from: { x: 150, y: 100 }, to: { x: 200, y: 100 }, factor: 2 });
  });

  it("tracks the primary button only and at most two pointers", () => {
    const g = new DragGesture();
    expect(g.press(1, { x: 0, y: 0 }, false)).toBe(false);
    expect(g.active).toBe(false);
    expect(g.press(1, { x: 0, y: 0 }, true)).toBe(true);
    expect(g.press(2, { x: 10, y: 0 }, true)).toBe(true);
    expect(g.press(3, { x: 20, y: 0 }, true)).toBe(false);
    expect(g.move(3, { x: 50, y: 0 })).toBeNull();
    expect(g.release(1)).toBe(false);
    expect(g.release(2)).toBe(true);
  });

  it("takes a press of a pointer whose release it missed as a fresh press, not a pinch", () => {
    const g = new DragGesture();
    g.press(1, { x: 0, y: 0 }, true);
    g.press(1, { x: 300, y: 0 }, true);
    expect(g.moved).toBe(false);
    expect(g.move(1, { x: 302, y: 0 })).toBeNull();
  });
});

describe("keys", () => {
  const key = (k: string, mods: Partial<{ ctrlKey: boolean; metaKey: boolean; altKey: boolean }> = {}) =>
    keyAction({ key: k, ctrlKey: false, metaKey: false, altKey: false, ...mods });

  it.each([
    ["ArrowDown", { pan: { x: 0, y: -48 } }],
    ["ArrowUp", { pan: { x: 0, y: 48 } }],
    ["ArrowLeft", { pan: { x: 48, y: 0 } }],
    ["ArrowRight", { pan: { x: -48, y: 0 } }],
    ["+", { zoom: 1.2 }],
    ["=", { zoom: 1.2 }],
    ["-", { zoom: 1 / 1.2 }],
    ["0", "reset"],
    ["a", null],
    ["Enter", null],
  ])("%s", (k, action) => {
    expect(key(k)).toEqual(action);
  });

  it.each([{ ctrlKey: true }, { metaKey: true }, { altKey: true }])("does nothing with %o held", (mods) => {
    expect(key("ArrowDown", mods)).toBeNull();
    expect(key("0", mods)).toBeNull();
  });
});
