import { useQueryClient } from "@tanstack/react-query";
import { useEffect, useState } from "react";
import { request } from "../../core/api";
import { projectKey } from "../../core/query/project";
import { LivePoller } from "./live-poller";
import { acceptsLive, liveReading, type LiveFailure, type LiveReading, type LiveScope } from "./live-view";

export interface LiveTarget {
  scope: LiveScope;
  id: string;
  /** The project page's range key; servers have none. */
  range?: string;
}

/** The keys a live answer feeds: the page's own query and the marker the live-update listener reads. */
export function liveKeys({ scope, id, range = "24h" }: LiveTarget) {
  return scope === "project"
    ? { data: projectKey(id, range) as readonly unknown[], marker: ["live-project", id] }
    : { data: ["servers", id], marker: ["live-server", id] };
}

function livePath({ scope, id, range = "24h" }: LiveTarget): string {
  const at = encodeURIComponent(id);
  return scope === "project" ? `/api/projects/${at}/live?range=${encodeURIComponent(range)}` : `/api/servers/${at}/live`;
}

export interface LiveOutcome {
  failure?: LiveFailure;
  reading?: LiveReading;
}

/**
 * Polls the live endpoint of one project (for one range) or one server while the page is visible,
 * writes each good answer whole into that page's query, and keeps the marker set only while the
 * polling delivers. Each id, scope and range gets its own poller: the old one is stopped first,
 * so its late answer is dropped rather than written under the new key.
 */
export function useLivePolling(target: LiveTarget): LiveOutcome {
  const client = useQueryClient();
  const [outcome, setOutcome] = useState<LiveOutcome>({});
  const { scope, id, range } = target;

  useEffect(() => {
    if (id === "") return;
    const t = { scope, id, range };
    const keys = liveKeys(t);
    const dropMarker = () => client.removeQueries({ queryKey: keys.marker, exact: true });
    const poller = new LivePoller({
      call: (signal) => request("POST", livePath(t), {}, signal),
      accepts: (answer) => acceptsLive(answer, id, scope),
      onAnswer: (answer) => {
        client.setQueryData(keys.data, answer);
        client.setQueryData(keys.marker, true);
        setOutcome({ reading: liveReading(answer) });
      },
      onFailure: (failure) => {
        dropMarker();
        setOutcome({ failure });
      },
      onStop: dropMarker,
    });
    const begin = () => {
      setOutcome({});
      poller.start();
    };
    const onVisibility = () => (document.visibilityState === "hidden" ? poller.stop() : begin());
    const onHide = () => poller.stop();
    // A page restored from the back-forward cache gets no visibility change of its own.
    const onShow = (event: PageTransitionEvent) => event.persisted && begin();
    begin();
    document.addEventListener("visibilitychange", onVisibility);
    window.addEventListener("pagehide", onHide);
    window.addEventListener("pageshow", onShow);
    return () => {
      document.removeEventListener("visibilitychange", onVisibility);
      window.removeEventListener("pagehide", onHide);
      window.removeEventListener("pageshow", onShow);
      poller.stop();
      dropMarker();
    };
  }, [client, scope, id, range]);

  return outcome;
}
