import { useCallback, useEffect, useMemo, useRef, useState, type KeyboardEvent, type PointerEvent, type RefObject } from "react";
import { gestureStep, idleGesture, type GesturePhase, type GestureState } from "./pointer-gesture";
import type { UsedSeries } from "./prepare-series";
import { nearestTime, pointIndexAt } from "./readout";
import type { Scale } from "./scale";
import { stepTime, uniqueSorted, type StepKey } from "./time-steps";

interface Hover {
  t: number;
  /** What the read-out was picked under (width, span, bucket length, unit); a change voids it. */
  key: string;
  byKey: boolean;
}

const STEP_KEYS: Record<string, StepKey> = {
  ArrowLeft: "previous",
  ArrowRight: "next",
  Home: "first",
  End: "last",
};

interface Options {
  rootRef: RefObject<HTMLElement | null>;
  scale: Scale | null;
  used: UsedSeries[];
  candidates: Float64Array;
  timeLabel?: (t: number) => string;
  /** Changes whenever the read-out must be put away. */
  hoverKey: string;
}

export interface ChartHoverState {
  /** The hovered time, when one counts. */
  t: number | undefined;
  /** Whether the arrow keys picked it (then it is announced). */
  byKey: boolean;
  /** Event handlers for the chart surface. */
  surface: {
    onPointerDown(e: PointerEvent<HTMLElement>): void;
    onPointerMove(e: PointerEvent<HTMLElement>): void;
    onPointerUp(e: PointerEvent<HTMLElement>): void;
    onPointerCancel(e: PointerEvent<HTMLElement>): void;
    onPointerLeave(e: PointerEvent<HTMLElement>): void;
    onKeyDown(e: KeyboardEvent<HTMLElement>): void;
    onBlur(): void;
  };
}

/**
 * The hovered time of a chart and the pointer and key handling that moves it. Only the time is
 * state; everything drawn for it is derived by the caller.
 */
export function useChartHover({ rootRef, scale, used, candidates, timeLabel, hoverKey }: Options): ChartHoverState {
  const [hover, setHover] = useState<Hover | null>(null);
  // A new width, span, bucket length or unit puts the read-out away for good, not only until
  // the old value comes back.
  if (hover && hover.key !== hoverKey) setHover(null);
  // A time counts while it lies on the axis and some series has a point exactly there.
  const t =
    hover &&
    scale &&
    hover.key === hoverKey &&
    hover.t >= scale.t0 &&
    hover.t <= scale.t1 &&
    used.some((s) => pointIndexAt(s.points, hover.t) >= 0)
      ? hover.t
      : undefined;
  const hovering = t !== undefined;

  const show = useCallback(
    (next: number | undefined, byKey: boolean) =>
      setHover((prev) => {
        if (next === undefined) return null;
        if (prev && prev.t === next && prev.key === hoverKey && prev.byKey === byKey) return prev;
        return { t: next, key: hoverKey, byKey };
      }),
    [hoverKey],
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
  // Sorted only when the keys are first used: most charts are never stepped through.
  const stepTimes = useRef<{ from: Float64Array; times: number[] } | null>(null);

  const onPointer = useCallback(
    (phase: GesturePhase) => (e: PointerEvent<HTMLElement>) => {
      const box = e.currentTarget.getBoundingClientRect();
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
      if (e.key === "Escape") {
        if (hovering) e.preventDefault();
        return show(undefined, true);
      }
      const key = STEP_KEYS[e.key];
      if (!key || candidates.length === 0) return;
      e.preventDefault();
      if (stepTimes.current?.from !== candidates) stepTimes.current = { from: candidates, times: uniqueSorted(candidates) };
      show(stepTime(stepTimes.current.times, t, key), true);
    },
    [hovering, show, candidates, t],
  );

  const surface = useMemo(
    () => ({
      onPointerDown: onPointer("down"),
      onPointerMove: onPointer("move"),
      onPointerUp: onPointer("up"),
      onPointerCancel: onPointer("cancel"),
      onPointerLeave: onPointer("leave"),
      onKeyDown,
      onBlur: () => show(undefined, false),
    }),
    [onPointer, onKeyDown, show],
  );

  // A press anywhere else on the page puts the read-out away.
  useEffect(() => {
    if (!hovering) return;
    const onPress = (e: globalThis.PointerEvent) => {
      if (!rootRef.current?.contains(e.target as Node)) setHover(null);
    };
    document.addEventListener("pointerdown", onPress, true);
    return () => document.removeEventListener("pointerdown", onPress, true);
  }, [hovering, rootRef]);

  return { t, byKey: hovering && hover !== null && hover.byKey, surface };
}
