import { describe, expect, it } from "vitest";
import { maxZoomFor, normaliseZoom, parseStoredZoom, zoomForKey, type ZoomKey } from "./zoom";

describe("normaliseZoom", () => {
  it.each([
    // requested, desktop, mobile
    [undefined, 100, 100],
    [0, 100, 100],
    [NaN, 100, 100],
    [113, 110, 110],
    [105, 110, 110],
    [104.9, 100, 100],
    [200, 150, 120],
    [130, 130, 120],
    [75, 80, 80],
    [-40, 80, 80],
    [Infinity, 150, 120],
  ])("%s gives %s on desktop and %s on mobile", (requested, desktop, mobile) => {
    expect(normaliseZoom(requested, maxZoomFor("desktop"))).toBe(desktop);
    expect(normaliseZoom(requested, maxZoomFor("ios"))).toBe(mobile);
    expect(normaliseZoom(requested, maxZoomFor("android"))).toBe(mobile);
  });

  it.each([
    [null, 100],
    ["", 100],
    ["abc", 100],
    ["113", 110],
    ["200", 150],
    ["90", 90],
  ])("a stored %j starts the desktop at %s", (stored, expected) => {
    expect(normaliseZoom(parseStoredZoom(stored), 150)).toBe(expected);
  });
});

describe("zoomForKey", () => {
  const press = (key: string, mods: Partial<ZoomKey> = {}): ZoomKey => ({
    key,
    ctrlKey: false,
    metaKey: false,
    altKey: false,
    isComposing: false,
    ...mods,
  });

  it.each([
    ["Ctrl =", press("=", { ctrlKey: true }), 100, 110],
    ["Ctrl +", press("+", { ctrlKey: true }), 100, 110],
    ["Meta =", press("=", { metaKey: true }), 120, 130],
    ["Meta -", press("-", { metaKey: true }), 120, 110],
    ["Ctrl 0", press("0", { ctrlKey: true }), 140, 100],
    ["Ctrl+Meta =", press("=", { ctrlKey: true, metaKey: true }), 100, 110],
    ["Ctrl = at 150 (clamped later)", press("=", { ctrlKey: true }), 150, 160],
    ["Ctrl - at 80 (clamped later)", press("-", { ctrlKey: true }), 80, 70],
  ])("%s", (_name, event, current, expected) => {
    expect(zoomForKey(event, current)).toBe(expected);
  });

  it.each([
    ["plain =", press("=")],
    ["Ctrl+Alt =", press("=", { ctrlKey: true, altKey: true })],
    ["Meta+Alt 0", press("0", { metaKey: true, altKey: true })],
    ["Ctrl = while composing", press("=", { ctrlKey: true, isComposing: true })],
    ["Ctrl 9", press("9", { ctrlKey: true })],
    ["Ctrl Minus by name", press("Minus", { ctrlKey: true })],
  ])("%s is not a zoom key", (_name, event) => {
    expect(zoomForKey(event, 100)).toBeUndefined();
  });
});
