export interface Rect {
  top: number;
  bottom: number;
  right: number;
}

export interface Placement {
  top: number;
  left: number;
}

const GAP = 5;
const BOTTOM_MARGIN = 12;
const EDGE = 8;

/**
 * Where the session popover goes: below its anchor with a 5 px gap, or above it when it would come
 * within 12 px of the window's bottom; its right edge on the anchor's right edge, kept 8 px inside
 * the window on both sides and 8 px from the top. Positions are in rendered pixels and are divided
 * by the page zoom (rendered width over layout width) to give layout pixels.
 */
export function placePopover(anchor: Rect, size: { width: number; height: number }, viewport: { width: number; height: number }, zoom = 1): Placement {
  const z = zoom > 0 && Number.isFinite(zoom) ? zoom : 1;
  let top = anchor.bottom + GAP;
  if (top + size.height > viewport.height - BOTTOM_MARGIN) top = anchor.top - GAP - size.height;
  top = Math.max(EDGE, top);
  const left = Math.max(EDGE, Math.min(anchor.right - size.width, viewport.width - EDGE - size.width));
  return { top: top / z, left: left / z };
}
