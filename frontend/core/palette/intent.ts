import { useEffect } from "react";
import { useLocation } from "react-router-dom";

/** What a palette entry asked of the page it opened ("new-project", "session:…"), carried in the history state. */
export function paletteIntent(state: unknown): string | null {
  const intent = typeof state === "object" && state !== null ? (state as { palette?: unknown }).palette : undefined;
  return typeof intent === "string" ? intent : null;
}

/** Calls `act` each time the palette opens this page asking for `name` (also when the page was open already). */
export function usePaletteIntent(name: string, act: () => void): void {
  const location = useLocation();
  const asked = paletteIntent(location.state) === name;
  useEffect(() => {
    if (asked) act();
    // Each navigation has its own key: the same request made twice acts twice.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [location.key, asked]);
}
