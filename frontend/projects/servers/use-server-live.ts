import { useQueryClient } from "@tanstack/react-query";
import { useEffect, useState } from "react";
import { request, RequestError } from "../../core/api";
import { liveCounts, type LiveCounts, type LiveFailure } from "./live-state";
import { serverPath } from "./server-actions";

export const LIVE_PERIOD_MS = 5_000;
const CALL_TIMEOUT_MS = 9_000;
const UNSUPPORTED_PAUSE_MS = 30_000;

export const serverDetailKey = (id: string) => ["servers", id] as const;
/** Set while live polling refreshes the server's answer, so that the live listener leaves it alone. */
export const liveServerKey = (id: string) => ["live-server", id] as const;

export interface ServerLive {
  failure: LiveFailure;
  live: LiveCounts | null;
  /** True while the last call was good: the page then skips its own 30 s refetch. */
  marked: boolean;
}

const STARTING: ServerLive = { failure: null, live: null, marked: false };

/**
 * Polls POST /api/servers/{id}/live at once and every 5 s while the page is visible; a good
 * answer replaces the server's cached answer. A call is skipped while one is in flight or after
 * a 404 (for 30 s), and aborted after 9 s. Hiding the page stops it all; showing it starts afresh.
 */
export function useServerLive(id: string): ServerLive {
  const client = useQueryClient();
  const [state, setState] = useState<ServerLive>(STARTING);

  useEffect(() => {
    let timer: ReturnType<typeof setInterval> | undefined;
    let inFlight: AbortController | null = null;
    let pausedUntil = 0;
    const unmark = () => client.removeQueries({ queryKey: liveServerKey(id), exact: true });

    async function call() {
      if (document.visibilityState === "hidden" || inFlight || Date.now() < pausedUntil) return;
      const controller = new AbortController();
      inFlight = controller;
      const timeout = setTimeout(() => controller.abort(), CALL_TIMEOUT_MS);
      try {
        const answer = await request("POST", serverPath(id) + "/live", {}, controller.signal);
        const counts = liveCounts(answer, id);
        if (!counts) throw new RequestError("不支持实时采集", 404);
        if (inFlight !== controller) return;
        client.setQueryData(serverDetailKey(id), answer);
        client.setQueryData(liveServerKey(id), true);
        setState({ failure: null, live: counts, marked: true });
      } catch (error) {
        // Stopped meanwhile: the abort is ours and says nothing about the server.
        if (inFlight !== controller) return;
        const unsupported = error instanceof RequestError && error.status === 404;
        if (unsupported) pausedUntil = Date.now() + UNSUPPORTED_PAUSE_MS;
        unmark();
        setState((s) => ({ ...s, failure: unsupported ? "unsupported" : "broken", marked: false }));
      } finally {
        clearTimeout(timeout);
        if (inFlight === controller) inFlight = null;
      }
    }

    function stop() {
      clearInterval(timer);
      timer = undefined;
      inFlight?.abort();
      inFlight = null;
      unmark();
    }

    function start() {
      stop();
      pausedUntil = 0;
      setState(STARTING);
      void call();
      timer = setInterval(() => void call(), LIVE_PERIOD_MS);
    }

    const onVisibility = () => {
      if (document.visibilityState === "hidden") {
        stop();
        setState((s) => ({ ...s, marked: false }));
      } else start();
    };
    const onHide = () => {
      stop();
      setState((s) => ({ ...s, marked: false }));
    };

    start();
    document.addEventListener("visibilitychange", onVisibility);
    window.addEventListener("pagehide", onHide);
    return () => {
      document.removeEventListener("visibilitychange", onVisibility);
      window.removeEventListener("pagehide", onHide);
      stop();
    };
  }, [client, id]);

  return state;
}
