// The board's clock as a small store: every ticking text reads the time from it and re-renders
// only when its own text changes, so a tick renders neither the board nor the cards around them.

/** Every second while any task runs. */
export const TICK_MS = 1000;
/** Else every 30 seconds; also the step of everything but running durations. */
export const SLOW_TICK_MS = 30_000;

export interface Clock {
  /** The time of the last tick, in ms. */
  now: () => number;
  subscribe: (onTick: () => void) => () => void;
  /** Reads the time and tells every subscriber. */
  tick: () => void;
}

export function createClock(read: () => number = () => Date.now()): Clock {
  let now = read();
  const listeners = new Set<() => void>();
  return {
    now: () => now,
    subscribe(onTick) {
      listeners.add(onTick);
      return () => listeners.delete(onTick);
    },
    tick() {
      now = read();
      listeners.forEach((l) => l());
    },
  };
}

/** The time held to the slow clock's step. */
export const slowTime = (now: number) => Math.floor(now / SLOW_TICK_MS) * SLOW_TICK_MS;
