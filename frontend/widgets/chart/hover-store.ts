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
 * The picked time of one chart, held outside React state: a pointer move then re-renders only
 * the read-out that subscribes to it, not the chart around it.
 */
export interface HoverStore {
  get(): HoverPick | null;
  /** Tells the subscribers, unless the pick is the one already held. */
  set(next: HoverPick | null): void;
  subscribe(listener: () => void): () => void;
}

export function createHoverStore(): HoverStore {
  let current: HoverPick | null = null;
  const listeners = new Set<() => void>();
  return {
    get: () => current,
    set(next) {
      if (next === current) return;
      if (next && current && next.t === current.t && next.key === current.key && next.byKey === current.byKey) return;
      current = next;
      for (const l of listeners) l();
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}

/**
 * The pick, while it counts: picked under the current key, within the time range, and some
 * series has a point exactly at its time.
 */
export function countedPick(pick: HoverPick | null, scale: Scale | null, used: readonly UsedSeries[], key: string): HoverPick | undefined {
  if (!pick || !scale || pick.key !== key || pick.t < scale.t0 || pick.t > scale.t1) return undefined;
  return used.some((s) => pointIndexAt(s.points, pick.t) >= 0) ? pick : undefined;
}
