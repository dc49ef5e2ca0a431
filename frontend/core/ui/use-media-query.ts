import { useCallback, useSyncExternalStore } from "react";

function query(text: string): MediaQueryList | null {
  return typeof window !== "undefined" && typeof window.matchMedia === "function" ? window.matchMedia(text) : null;
}

/** Whether a media query matches now, following its changes. */
export function useMediaQuery(text: string): boolean {
  const subscribe = useCallback(
    (onChange: () => void) => {
      const list = query(text);
      list?.addEventListener?.("change", onChange);
      return () => list?.removeEventListener?.("change", onChange);
    },
    [text],
  );
  return useSyncExternalStore(
    subscribe,
    () => query(text)?.matches ?? false,
    () => false,
  );
}

export const REDUCED_MOTION = "(prefers-reduced-motion: reduce)";

/** Whether a media query matches when first asked (for choices made once, at mount). */
export function matchesNow(text: string): boolean {
  return query(text)?.matches ?? false;
}
