import type { UsedSeries } from "./prepare-series";
import { pointIndexAt } from "./readout";
import type { Scale } from "./scale";

/** A picked time with what it was picked under. */
export interface HoverPick {
  t: number;
  /** The width, span, bucket length and unit it was picked under; a change voids it. */
  key: string;
  /** Whether the arrow keys picked it (then it is announced). */
  byKey: boolean;
}

/**
 * What is hovered in a chart, held outside React state: the pieces that show it follow it on
 * their own, so a pointer move re-renders (or repaints) them and not the chart around them.
 */
export interface HoverStore<T> {
  get(): T;
  /** Tells the subscribers, unless the new value is the same as the one held. */
  set(next: T): void;
  subscribe(listener: () => void): () => void;
}

export function createHoverStore<T>(initial: T, same: (a: T, b: T) => boolean = Object.is): HoverStore<T> {
  let current = initial;
  const listeners = new Set<() => void>();
  return {
    get: () => current,
    set(next) {
      if (same(current, next)) return;
      current = next;
      for (const l of listeners) l();
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}

/** The picked time of a time chart. */
export type PickStore = HoverStore<HoverPick | null>;

const samePick = (a: HoverPick | null, b: HoverPick | null) => a === b || (a !== null && b !== null && a.t === b.t && a.key === b.key && a.byKey === b.byKey);

export const createPickStore = (): PickStore => createHoverStore<HoverPick | null>(null, samePick);

/**
 * The pick, while it counts: picked under the current key, within the time range, and some
 * series has a point exactly at its time.
 */
export function countedPick(pick: HoverPick | null, scale: Scale | null, used: readonly UsedSeries[], key: string): HoverPick | undefined {
  if (!pick || !scale || pick.key !== key || pick.t < scale.t0 || pick.t > scale.t1) return undefined;
  return used.some((s) => pointIndexAt(s.points, pick.t) >= 0) ? pick : undefined;
}
