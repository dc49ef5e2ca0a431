import { useQueryClient } from "@tanstack/react-query";
import { useEffect, useState } from "react";
import { HEALTH } from "./health-queries";
import { REFRESH_MS } from "./live-label";

/**
 * The wall's clock: every 15 s while the page is visible it moves "now" on and refetches every
 * active "health" read, leaving reads still running alone. Becoming visible again refreshes at once
 * and starts the interval anew; while hidden nothing is refreshed. Returns "now" in ms.
 */
export function useRefreshClock(): number {
  const client = useQueryClient();
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    let timer: ReturnType<typeof setInterval> | undefined;
    const tick = () => {
      setNow(Date.now());
      void client.refetchQueries({ queryKey: [HEALTH], type: "active" }, { cancelRefetch: false });
    };
    const start = () => {
      clearInterval(timer);
      timer = document.visibilityState === "hidden" ? undefined : setInterval(tick, REFRESH_MS);
    };
    const onVisibility = () => {
      if (document.visibilityState !== "hidden") tick();
      start();
    };
    start();
    document.addEventListener("visibilitychange", onVisibility);
    return () => {
      clearInterval(timer);
      document.removeEventListener("visibilitychange", onVisibility);
    };
  }, [client]);
  return now;
}
