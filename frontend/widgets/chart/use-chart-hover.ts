import {
  useCallback,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  useSyncExternalStore,
  type KeyboardEvent,
  type PointerEvent,
  type RefObject,
} from "react";
import { countedPick, createPickStore, type PickStore } from "./hover-store";
import { gestureStep, idleGesture, type GesturePhase, type GestureState } from "./pointer-gesture";
import type { UsedSeries } from "./prepare-series";
import { nearestTime, type Candidates } from "./readout";
import type { Scale } from "./scale";
import { stepTime, type StepKey } from "./time-steps";

const STEP_KEYS: Record<string, StepKey> = {
  ArrowLeft: "previous",
  ArrowRight: "next",
  Home: "first",
  End: "last",
};

interface Options {
  rootRef: RefObject<HTMLElement | null>;
  /** The chart surface; pointer moves are heard on it directly. */
  surfaceRef: RefObject<HTMLElement | null>;
  scale: Scale | null;
  used: UsedSeries[];
  candidates: Candidates;
  timeLabel?: (t: number) => string;
  /** Changes whenever the read-out must be put away. */
  hoverKey: string;
}

export interface ChartHoverState {
  /** The picked time, which the read-out follows. */
  store: PickStore;
  /** Whether a picked time counts now; changes only when a read-out appears or goes. */
  hovering: boolean;
  /** Event handlers for the chart surface, besides the moves. */
  surface: {
    onPointerDown(e: PointerEvent<HTMLElement>): void;
    onPointerUp(e: PointerEvent<HTMLElement>): void;
    onPointerCancel(e: PointerEvent<HTMLElement>): void;
    onPointerLeave(e: PointerEvent<HTMLElement>): void;
    onKeyDown(e: KeyboardEvent<HTMLElement>): void;
    onBlur(): void;
  };
}

/**
 * The pointer and key handling that picks a chart's hovered time. The time lives in a store, so
 * the chart itself re-renders only when a read-out appears or goes; what is drawn for the time
 * follows the store on its own.
 */
export function useChartHover({ rootRef, surfaceRef, scale, used, candidates, timeLabel, hoverKey }: Options): ChartHoverState {
  const [store] = useState(createPickStore);
  const hovering = useSyncExternalStore(store.subscribe, () => countedPick(store.get(), scale, used, hoverKey) !== undefined);
  // A new width, span, bucket length or unit puts the read-out away for good, not only until
  // the old value comes back. Until then the old pick does not count.
  useLayoutEffect(() => {
    if (store.get()?.key !== hoverKey) store.set(null);
  }, [store, hoverKey]);

  const show = useCallback(
    (next: number | undefined, byKey: boolean) => store.set(next === undefined ? null : { t: next, key: hoverKey, byKey }),
    [store, hoverKey],
  );

  const pickAt = useCallback(
    (x: number) => {
      if (!scale) return;
      const first = used[0];
      if (timeLabel && x > scale.x(first.points[first.points.length - 1].t) + 5) return show(undefined, false);
      show(nearestTime(candidates, scale.timeAt(x)), false);
    },
    [scale, used, timeLabel, candidates, show],
  );

  const gesture = useRef<GestureState>(idleGesture);

  const onPointer = useCallback(
    (phase: GesturePhase) => (e: globalThis.PointerEvent | PointerEvent<HTMLElement>) => {
      const box = (e.currentTarget as HTMLElement).getBoundingClientRect();
      const step = gestureStep(gesture.current, {
        phase,
        pointerType: e.pointerType,
        x: e.clientX - box.left,
        y: e.clientY - box.top,
      });
      gesture.current = step.state;
      if (!step.action) return;
      if ("pick" in step.action) pickAt(step.action.pick);
      else show(undefined, false);
    },
    [pickAt, show],
  );

  const onKeyDown = useCallback(
    (e: KeyboardEvent<HTMLElement>) => {
      // Read at the press: the chart does not re-render while the read-out moves.
      const t = countedPick(store.get(), scale, used, hoverKey)?.t;
      if (e.key === "Escape") {
        if (t !== undefined) e.preventDefault();
        return show(undefined, true);
      }
      const key = STEP_KEYS[e.key];
      if (!key || candidates.times.length === 0) return;
      e.preventDefault();
      show(stepTime(candidates.times, t, key), true);
    },
    [store, scale, used, hoverKey, show, candidates],
  );

  const surface = useMemo(
    () => ({
      onPointerDown: onPointer("down"),
      onPointerUp: onPointer("up"),
      onPointerCancel: onPointer("cancel"),
      onPointerLeave: onPointer("leave"),
      onKeyDown,
      onBlur: () => show(undefined, false),
    }),
    [onPointer, onKeyDown, show],
  );

  // Moves come in at pointer rate: a listener of the surface's own spares them React's event
  // objects and dispatch, which would cost as much as the move itself.
  const hasSurface = scale !== null;
  useEffect(() => {
    const el = surfaceRef.current;
    if (!hasSurface || !el) return;
    const onMove = onPointer("move");
    el.addEventListener("pointermove", onMove);
    return () => el.removeEventListener("pointermove", onMove);
  }, [hasSurface, surfaceRef, onPointer]);

  // A press anywhere else on the page puts the read-out away.
  useEffect(() => {
    if (!hovering) return;
    const onPress = (e: globalThis.PointerEvent) => {
      if (!rootRef.current?.contains(e.target as Node)) store.set(null);
    };
    document.addEventListener("pointerdown", onPress, true);
    return () => document.removeEventListener("pointerdown", onPress, true);
  }, [hovering, rootRef, store]);

  return { store, hovering, surface };
}
