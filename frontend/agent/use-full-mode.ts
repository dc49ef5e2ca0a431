import { useCallback, useEffect, useRef, useState } from "react";

/** Leaves document full screen if this view asked for it. */
function leaveScreen(requested: { current: boolean }): void {
  if (requested.current && document.fullscreenElement) void document.exitFullscreen?.().catch(() => undefined);
  requested.current = false;
}

/**
 * Full mode: the conversation over the whole window, and document full screen when the platform
 * offers it and none is active. It ends by the toggle, by an Escape no one else consumed, or when
 * the platform leaves the full screen the view asked for; that full screen is left again on the
 * way out and when the view closes.
 */
export function useFullMode(onToggle: () => void) {
  const [full, setFull] = useState(false);
  const fullRef = useRef(false);
  const requested = useRef(false);

  const end = useCallback(() => {
    leaveScreen(requested);
    fullRef.current = false;
    setFull(false);
  }, []);

  const toggle = useCallback(() => {
    onToggle();
    if (fullRef.current) return end();
    if (document.fullscreenEnabled && !document.fullscreenElement && document.documentElement.requestFullscreen) {
      requested.current = true;
      document.documentElement.requestFullscreen().catch(() => (requested.current = false));
    }
    fullRef.current = true;
    setFull(true);
  }, [onToggle, end]);

  useEffect(() => {
    if (!full) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape" && !event.defaultPrevented) end();
    };
    const onScreen = () => {
      if (requested.current && !document.fullscreenElement) end();
    };
    document.addEventListener("keydown", onKey);
    document.addEventListener("fullscreenchange", onScreen);
    return () => {
      document.removeEventListener("keydown", onKey);
      document.removeEventListener("fullscreenchange", onScreen);
    };
  }, [full, end]);

  useEffect(() => () => leaveScreen(requested), []);

  return { full, toggle };
}
