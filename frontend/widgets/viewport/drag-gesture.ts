import { DRAG_THRESHOLD, type Point } from "./view-math";

/** A move of the tracked pointers: the canvas point under `from` goes to `to`, scaled by `factor`. */
export interface GestureMove {
  from: Point;
  to: Point;
  factor: number;
}

const MAX_POINTERS = 2;

function centreOf(points: Point[]): { centre: Point; distance: number } {
  if (points.length < 2) return { centre: points[0], distance: 1 };
  const [a, b] = points;
  return { centre: { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 }, distance: Math.max(1, Math.hypot(a.x - b.x, a.y - b.y)) };
}

/**
 * Drag and pinch from pointer events: at most two pointers of the primary button; one drags,
 * two pan and zoom about their midpoint. A single pointer moves nothing until it leaves a 5 px
 * circle, so a press that wobbles a little still clicks.
 */
export class DragGesture {
  private readonly pointers = new Map<number, Point>();
  /** Set once the pointers moved the canvas; a click after that is not a click on a card. */
  moved = false;

  get active(): boolean {
    return this.pointers.size > 0;
  }

  /** Returns whether the pointer is tracked. */
  press(id: number, at: Point, primaryButton: boolean): boolean {
    // A press of a pointer still tracked means its release was missed (it went up elsewhere).
    this.pointers.delete(id);
    if (!primaryButton || this.pointers.size >= MAX_POINTERS) return false;
    // A second finger starts a pinch at once.
    this.moved = this.pointers.size > 0;
    this.pointers.set(id, at);
    return true;
  }

  move(id: number, at: Point): GestureMove | null {
    const last = this.pointers.get(id);
    if (!last) return null;
    const before = centreOf([...this.pointers.values()]);
    if (!this.moved && Math.hypot(at.x - before.centre.x, at.y - before.centre.y) < DRAG_THRESHOLD) return null;
    this.moved = true;
    this.pointers.set(id, at);
    const after = centreOf([...this.pointers.values()]);
    return { from: before.centre, to: after.centre, factor: after.distance / before.distance };
  }

  /** Forgets a pointer (release, cancel, lost capture); returns whether none is left. */
  release(id: number): boolean {
    this.pointers.delete(id);
    return this.pointers.size === 0;
  }
}
