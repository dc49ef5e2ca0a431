// Which pointer events move the read-out. The chart lets vertical touch panning through to the
// page (touch-action: pan-y), so a finger that scrolls the page must not drag the read-out along.

export type GesturePhase = "down" | "move" | "up" | "cancel" | "leave";

export interface GestureEvent {
  phase: GesturePhase;
  pointerType: string;
  x: number;
  y: number;
}

/** Where the current touch went down, if one is down. */
export interface GestureState {
  press: { x: number; y: number } | null;
}

export type GestureAction = { pick: number } | { clear: true } | null;

export interface GestureStep {
  state: GestureState;
  action: GestureAction;
}

/** A touch has to travel this far sideways, and more sideways than up or down, to pick. */
export const TOUCH_SLOP = 5;

export const idleGesture: GestureState = { press: null };

/**
 * One pointer event: a mouse or pen picks at once on press and on move; a touch press only
 * remembers where it went down, a touch move picks once it travels mostly sideways, a touch
 * release picks; a mouse leaving the chart clears the read-out.
 */
export function gestureStep(state: GestureState, e: GestureEvent): GestureStep {
  const touch = e.pointerType === "touch";
  switch (e.phase) {
    case "down":
      return touch ? { state: { press: { x: e.x, y: e.y } }, action: null } : { state, action: { pick: e.x } };
    case "move": {
      if (!touch) return { state, action: { pick: e.x } };
      if (!state.press) return { state, action: null };
      const dx = Math.abs(e.x - state.press.x);
      const dy = Math.abs(e.y - state.press.y);
      return { state, action: dx >= TOUCH_SLOP && dx > dy ? { pick: e.x } : null };
    }
    case "up":
      return touch ? { state: idleGesture, action: { pick: e.x } } : { state, action: null };
    case "cancel":
      return { state: idleGesture, action: null };
    case "leave":
      return { state, action: e.pointerType === "mouse" ? { clear: true } : null };
  }
}
