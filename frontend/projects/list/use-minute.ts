import { useSyncExternalStore } from "react";

// One clock for every lane's time-ago: a lane whose row did not change is not rendered again, so
// its "5 分钟前" would stand still without it. One interval serves all subscribers.

const MINUTE_MS = 60_000;
const listeners = new Set<() => void>();
let timer: ReturnType<typeof setInterval> | undefined;
let now = Date.now();

function subscribe(onChange: () => void): () => void {
  listeners.add(onChange);
  if (timer === undefined) {
    timer = setInterval(() => {
      now = Date.now();
      listeners.forEach((l) => l());
    }, MINUTE_MS);
  }
  return () => {
    listeners.delete(onChange);
    if (listeners.size === 0 && timer !== undefined) {
      clearInterval(timer);
      timer = undefined;
    }
  };
}

// Never more than a minute behind, also for the first lane after a quiet spell.
function snapshot(): number {
  const t = Date.now();
  if (Math.abs(t - now) >= MINUTE_MS) now = t; // a clock set back counts too
  return now;
}

/** The time in ms, renewed once a minute while anything shows it. */
export function useMinute(): number {
  return useSyncExternalStore(subscribe, snapshot, snapshot);
}
