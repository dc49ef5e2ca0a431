import type { ClientPlatform } from "./client-detect";

export const MIN_ZOOM = 80;
export const DEFAULT_ZOOM = 100;

/** The largest client zoom in percent: phones and tablets have less room than a desktop window. */
export function maxZoomFor(platform: ClientPlatform | undefined): number {
  return platform === "ios" || platform === "android" ? 120 : 150;
}

/**
 * Turns a requested zoom into the client zoom: missing, zero or not a number gives 100; otherwise
 * rounded to a multiple of ten and clamped to [80, max].
 */
export function normaliseZoom(requested: number | undefined, max: number): number {
  const percent = requested === undefined || requested === 0 || Number.isNaN(requested) ? DEFAULT_ZOOM : requested;
  return Math.min(max, Math.max(MIN_ZOOM, Math.round(percent / 10) * 10));
}

/** Reads the stored decimal percent; anything unreadable becomes NaN and so 100 after normalising. */
export function parseStoredZoom(stored: string | null): number | undefined {
  return stored === null ? undefined : Number(stored);
}

/** The parts of a key-down event that decide keyboard zoom. */
export interface ZoomKey {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
  isComposing: boolean;
}

/**
 * The zoom requested by a key press at the current zoom, or undefined when the press is not a zoom
 * key (then the page leaves it alone). The result is not clamped; normalising does that.
 */
export function zoomForKey(event: ZoomKey, current: number): number | undefined {
  if (!(event.ctrlKey || event.metaKey) || event.altKey || event.isComposing) return undefined;
  switch (event.key) {
    case "0":
      return DEFAULT_ZOOM;
    case "-":
      return current - 10;
    case "=":
    case "+":
      return current + 10;
    default:
      return undefined;
  }
}
