import { useEffect, useReducer, useRef } from "react";
import { CONNECTION_EVENT, activeConnection } from "../core/connections/connection-store";
import type { Connection } from "../core/connections/connection";
import { queryClient } from "../core/query/query-client";

// setTimeout fires at once for delays beyond 2^31 - 1 ms.
const MAX_DELAY = 2 ** 31 - 1;

/**
 * The active connection, read afresh on every render; re-read when "tv-connection" arrives, when
 * another window of the client switches connection, and when the active web token expires.
 */
export function useActiveConnection(): Connection | null {
  const [, reread] = useReducer((n: number) => n + 1, 0);
  const connection = activeConnection();
  const shown = useRef(connection?.id);
  useEffect(() => {
    shown.current = connection?.id;
  });

  useEffect(() => {
    // A switch made in another window did not clear this window's cache: nothing read from one
    // server may show for another.
    const onStorage = () => {
      if (activeConnection()?.id !== shown.current) queryClient.clear();
      reread();
    };
    window.addEventListener(CONNECTION_EVENT, reread);
    window.addEventListener("storage", onStorage);
    return () => {
      window.removeEventListener(CONNECTION_EVENT, reread);
      window.removeEventListener("storage", onStorage);
    };
  }, []);

  const expiresAt = connection?.expiresAt;
  useEffect(() => {
    if (expiresAt === undefined) return;
    const expiryMs = expiresAt * 1000;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const check = () => {
      if (Date.now() >= expiryMs) reread();
    };
    // One timer cannot cover a month (the delay is capped), so an early fire arms the next one.
    const arm = () => {
      const left = expiryMs - Date.now();
      if (left <= 0) reread();
      else timer = setTimeout(arm, Math.min(MAX_DELAY, left));
    };
    arm();
    // Timers stand still while the machine sleeps: look at the wall clock again on waking.
    window.addEventListener("focus", check);
    document.addEventListener("visibilitychange", check);
    return () => {
      clearTimeout(timer);
      window.removeEventListener("focus", check);
      document.removeEventListener("visibilitychange", check);
    };
  }, [expiresAt]);
  return connection;
}
