// The viewport's views as plain arithmetic: where the canvas stands, how far it may go, and how a
// zoom or a pan moves it. Offsets are pixels inside the area; the canvas is drawn at
// translate(x, y) scale(scale) from its top left corner.

export const MARGIN = 8;
export const MAX_SCALE = 4;
export const ZOOM_STEP = 1.2;
export const KEY_STEP = 48;
export const DRAG_THRESHOLD = 5;
export const WHEEL_LINE = 16;
export const WHEEL_RATE = 0.009;
export const WHEEL_LIMIT = 0.35;
export const REMAINDER = 48;
export const FOCUS_MARGIN = 4;
/** The area's width beyond what the map may use: a margin on each side. */
export const SIDE_ROOM = 2 * MARGIN;

export interface Size {
  width: number;
  height: number;
}

export interface Point {
  x: number;
  y: number;
}

export interface View {
  x: number;
  y: number;
  scale: number;
}

/** None (the default view), the whole-canvas view, or a view the user moved to. */
export type ViewState = null | "fit" | View;

export interface ViewOptions {
  wall?: boolean;
  alignWidth?: boolean;
}

export function centredView(area: Size, canvas: Size, scale: number): View {
  return {
    x: Math.max(MARGIN, (area.width - canvas.width * scale) / 2),
    y: Math.max(MARGIN, (area.height - canvas.height * scale) / 2),
    scale,
  };
}

export function defaultView(area: Size, canvas: Size, options: ViewOptions = {}): View {
  const usable = area.width - SIDE_ROOM;
  if (options.alignWidth && usable > 0 && usable < canvas.width) {
    const scale = usable / canvas.width;
    return { x: MARGIN, y: Math.max(MARGIN, (area.height - canvas.height * scale) / 2), scale };
  }
  const view = centredView(area, canvas, 1);
  return options.wall ? { ...view, y: MARGIN } : view;
}

/** The whole canvas inside the area, whose height counts at most 80 % of the window's. */
export function fitView(area: Size, canvas: Size, windowHeight: number): View {
  const limited = { width: area.width, height: Math.min(area.height, windowHeight * 0.8) };
  const scale = Math.max(0.01, Math.min(1, (limited.width - SIDE_ROOM) / canvas.width, (limited.height - SIDE_ROOM) / canvas.height));
  return centredView(limited, canvas, finite(scale, 1));
}

export function minScale(fit: View, byDefault: View): number {
  return Math.min(0.2, fit.scale, byDefault.scale);
}

function clampAxis(offset: number, areaExtent: number, scaledExtent: number): number {
  const remainder = Math.min(REMAINDER, areaExtent / 2, scaledExtent / 2);
  return Math.min(areaExtent - remainder, Math.max(remainder - scaledExtent, offset));
}

/** Keeps at least a remainder of the canvas in view on each axis. */
export function clampView(view: View, area: Size, canvas: Size): View {
  return {
    x: clampAxis(view.x, area.width, canvas.width * view.scale),
    y: clampAxis(view.y, area.height, canvas.height * view.scale),
    scale: view.scale,
  };
}

export interface Frame {
  area: Size;
  canvas: Size;
  min: number;
}

/**
 * Moves the canvas point under `from` to `to` while scaling by `factor` (within the scale
 * limits), then clamps. A pure pan is from (0, 0) to the shift with factor 1.
 */
export function zoomStep(view: View, from: Point, to: Point, factor: number, frame: Frame): View {
  const scale = Math.min(MAX_SCALE, Math.max(frame.min, view.scale * factor));
  const ratio = scale / view.scale;
  return clampView({ x: to.x - (from.x - view.x) * ratio, y: to.y - (from.y - view.y) * ratio, scale }, frame.area, frame.canvas);
}

export function panBy(view: View, dx: number, dy: number, frame: Frame): View {
  return zoomStep(view, { x: 0, y: 0 }, { x: dx, y: dy }, 1, frame);
}

/** The view a state stands for. */
export function resolveView(state: ViewState, area: Size, canvas: Size, windowHeight: number, options: ViewOptions = {}): View {
  if (state === "fit") return fitView(area, canvas, windowHeight);
  if (state === null) return defaultView(area, canvas, options);
  return state;
}

export interface WheelInput {
  deltaMode: number;
  deltaX: number;
  deltaY: number;
  shiftKey: boolean;
}

const DOM_DELTA_LINE = 1;
const DOM_DELTA_PAGE = 2;

/** The wheel's horizontal and vertical amounts in pixels; Shift turns vertical into horizontal. */
export function wheelAmounts(input: WheelInput, areaHeight: number): { x: number; y: number; dy: number } {
  const unit = input.deltaMode === DOM_DELTA_LINE ? WHEEL_LINE : input.deltaMode === DOM_DELTA_PAGE ? areaHeight : 1;
  const dy = input.deltaY * unit;
  return input.shiftKey ? { x: dy, y: 0, dy } : { x: input.deltaX * unit, y: dy, dy };
}

/**
 * How far one axis may move for a wheel amount: nothing when the canvas fits, otherwise only as far
 * as the canvas edge plus the margin, so that at the edge the wheel scrolls the page instead.
 */
export function wheelAxisMove(amount: number, offset: number, areaExtent: number, scaledExtent: number): number {
  if (amount === 0 || scaledExtent + SIDE_ROOM <= areaExtent) return 0;
  if (amount > 0) return Math.min(0, Math.max(-amount, areaExtent - scaledExtent - MARGIN - offset));
  return Math.max(0, Math.min(-amount, MARGIN - offset));
}

export function wheelPan(amounts: Point, view: View, area: Size, canvas: Size): Point {
  return {
    x: wheelAxisMove(amounts.x, view.x, area.width, canvas.width * view.scale),
    y: wheelAxisMove(amounts.y, view.y, area.height, canvas.height * view.scale),
  };
}

/** The zoom factor of a ctrl/⌘ wheel (and of a trackpad pinch, which arrives the same way). */
export function wheelZoomFactor(dy: number): number {
  return Math.exp(Math.min(WHEEL_LIMIT, Math.max(-WHEEL_LIMIT, dy * -WHEEL_RATE)));
}

export interface AreaBox {
  left: number;
  top: number;
  /** On-screen size (getBoundingClientRect). */
  width: number;
  height: number;
  /** Unscaled size (clientWidth, clientHeight). */
  clientWidth: number;
  clientHeight: number;
}

/** A client position in the area's own pixels, so the viewport works inside a zoomed page. */
export function toAreaPoint(clientX: number, clientY: number, box: AreaBox): Point {
  return {
    x: ((clientX - box.left) * box.clientWidth) / (box.width || 1),
    y: ((clientY - box.top) * box.clientHeight) / (box.height || 1),
  };
}

/** The centre of button and key zooms: the middle of the part of the area inside the window. */
export function zoomCentre(box: AreaBox, windowHeight: number): Point {
  const visible = (Math.max(0, windowHeight - box.top) * box.clientHeight) / (box.height || 1);
  return { x: box.clientWidth / 2, y: Math.min(box.clientHeight / 2, visible / 2) };
}

/** True when the scaled canvas fits inside the area in both directions. */
export function contained(view: View, area: Size, canvas: Size): boolean {
  return canvas.width * view.scale <= area.width && canvas.height * view.scale <= area.height;
}

/** The shift that brings a box (area pixels) inside the area with the focus margin. */
export function revealShift(box: { left: number; top: number; right: number; bottom: number }, area: Size): Point {
  const axis = (low: number, high: number, extent: number) => {
    if (low < FOCUS_MARGIN) return FOCUS_MARGIN - low;
    if (high > extent - FOCUS_MARGIN) return Math.max(FOCUS_MARGIN - low, extent - FOCUS_MARGIN - high);
    return 0;
  };
  return { x: axis(box.left, box.right, area.width), y: axis(box.top, box.bottom, area.height) };
}

function finite(value: number, fallback: number): number {
  return Number.isFinite(value) ? value : fallback;
}
