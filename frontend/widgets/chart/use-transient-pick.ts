import { useLayoutEffect, useReducer, useRef } from "react";
import type { HoverPick, PickStore } from "./hover-store";

/**
 * Follows a chart's picked time at pointer rate without re-rendering: a new pick whose view has
 * the shape of the rendered one is written into the rendered elements by `paint`; only a new
 * shape re-renders. `paint` also runs after every render, so the texts and positions it writes
 * are never React's: React cannot leave an old one behind.
 */
export function useTransientPick<V>(store: PickStore, view: (pick: HoverPick | null) => V, shape: (v: V) => string, paint: (v: V) => void): V {
  const [, rerender] = useReducer((n: number) => n + 1, 0);
  const current = view(store.get());
  const latest = useRef({ view, shape, paint, rendered: shape(current) });
  useLayoutEffect(() => {
    latest.current = { view, shape, paint, rendered: shape(current) };
    paint(current);
  });
  useLayoutEffect(() => {
    const follow = () => {
      const { view, shape, paint, rendered } = latest.current;
      const next = view(store.get());
      if (shape(next) === rendered) paint(next);
      else rerender();
    };
    // A pick made between the render and this subscription is followed too.
    follow();
    return store.subscribe(follow);
  }, [store]);
  return current;
}
