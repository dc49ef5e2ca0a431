import { useEffect, useReducer, useRef } from "react";
import { CONNECTION_EVENT, activeConnection } from "../connections/connection-store";
import type { Connection } from "../connections/connection";
import { queryClient } from "../query/query-client";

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
    const timer = setTimeout(reread, Math.min(MAX_DELAY, Math.max(0, expiresAt * 1000 - Date.now())));
    return () => clearTimeout(timer);
  }, [expiresAt]);
  return connection;
}
