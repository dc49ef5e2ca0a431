import { useEffect, useState, useSyncExternalStore } from "react";
import { createClock, type Clock } from "./clock";

/** A clock of this component's own, ticking every `intervalMs`. */
export function useClock(intervalMs: number): Clock {
  const [clock] = useState(() => createClock());
  useEffect(() => {
    const timer = window.setInterval(clock.tick, intervalMs);
    return () => window.clearInterval(timer);
  }, [clock, intervalMs]);
  return clock;
}

/**
 * What `select` makes of the clock's time; the component renders again only when that changes
 * (compared with Object.is, so `select` returns a text or a number).
 */
export function useClockValue<T>(clock: Clock, select: (now: number) => T): T {
  const snapshot = () => select(clock.now());
  return useSyncExternalStore(clock.subscribe, snapshot, snapshot);
}
