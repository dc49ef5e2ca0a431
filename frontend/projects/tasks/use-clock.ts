import { useEffect, useLayoutEffect, useRef, useState, useSyncExternalStore, type RefObject } from "react";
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

/**
 * Writes `text` of the clock's time into the element of the returned ref at every tick, without a
 * render: twenty running durations re-rendered every second cost React more than the browser's
 * whole redraw of them. The element must have no children of React's own; its one text node is
 * this hook's.
 */
export function useClockText<E extends HTMLElement>(clock: Clock, text: (now: number) => string): RefObject<E> {
  const ref = useRef<E>(null);
  useLayoutEffect(() => {
    const el = ref.current;
    if (el === null) return;
    const node = el.appendChild(document.createTextNode(text(clock.now())));
    const unsubscribe = clock.subscribe(() => {
      const next = text(clock.now());
      if (node.nodeValue !== next) node.nodeValue = next;
    });
    return () => {
      unsubscribe();
      node.remove();
    };
  }, [clock, text]);
  return ref;
}
