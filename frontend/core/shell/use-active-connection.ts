import { useEffect, useReducer } from "react";
import { CONNECTION_EVENT, activeConnection } from "../connections/connection-store";
import type { Connection } from "../connections/connection";

// setTimeout fires at once for delays beyond 2^31 - 1 ms.
const MAX_DELAY = 2 ** 31 - 1;

/**
 * The active connection, read afresh on every render; re-read when "tv-connection" arrives and
 * when the active web token expires, so an expired connection leaves the frame.
 */
export function useActiveConnection(): Connection | null {
  const [, reread] = useReducer((n: number) => n + 1, 0);
  useEffect(() => {
    window.addEventListener(CONNECTION_EVENT, reread);
    window.addEventListener("storage", reread); // another window switched or signed out
    return () => {
      window.removeEventListener(CONNECTION_EVENT, reread);
      window.removeEventListener("storage", reread);
    };
  }, []);

  const connection = activeConnection();
  const expiresAt = connection?.expiresAt;
  useEffect(() => {
    if (expiresAt === undefined) return;
    const timer = setTimeout(reread, Math.min(MAX_DELAY, Math.max(0, expiresAt * 1000 - Date.now())));
    return () => clearTimeout(timer);
  }, [expiresAt]);
  return connection;
}
