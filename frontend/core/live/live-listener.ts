import type { QueryClient } from "@tanstack/react-query";
import { alertPath, desktopNotify, type AlertNotice } from "../desktop-notify";
import { invalidateKeys } from "../query/refresh";
import { subscribe as subscribeStream } from "../stream/event-stream";
import type { StreamMessage } from "../stream/parse-events";
import { toast as showToast, type ToastKind } from "../toast/notify";
import { routeEvent } from "./live-events";
import { projectName } from "./project-name";
import { realTimers, RefreshQueue, type Key, type Timers } from "./refresh-queue";

export const SLOW_DELAY = 5_000;
export const FAST_DELAY = 600;
export const LIVE_STREAM_PATH = "/api/stream";

export interface LiveListenerOptions {
  client: QueryClient;
  /** The shell's setter of the stream-connected flag. */
  onConnected?: (open: boolean) => void;
  subscribe?: (path: string, onEvent: (event: StreamMessage) => void, onConnection?: (open: boolean) => void) => () => void;
  toast?: (text: string, kind: ToastKind) => void;
  timers?: Timers;
  pageHidden?: () => boolean;
  /** Whether the page has the focus (a visible window behind another one has not). */
  pageFocused?: () => boolean;
  /** Sends a desktop notification of an alert. */
  notify?: (notice: AlertNotice) => void;
}

/**
 * Holds the server's event stream open and turns its events into batched cache refreshes and
 * alert toasts. Returns the stop, which closes the stream and drops refreshes still waiting.
 */
export function startLiveListener(options: LiveListenerOptions): () => void {
  const { client, onConnected, subscribe = subscribeStream, toast = showToast, timers = realTimers } = options;
  const pageHidden = options.pageHidden ?? (() => document.visibilityState === "hidden");
  const pageFocused = options.pageFocused ?? (() => document.hasFocus());
  const notify = options.notify ?? desktopNotify;

  // Metric bursts must not abort a refresh that is already running.
  const flush = (keys: Key[]) => void invalidateKeys(client, keys, { cancelRefetch: false });
  const slow = new RefreshQueue(SLOW_DELAY, flush, timers);
  const fast = new RefreshQueue(FAST_DELAY, flush, timers);
  const ctx = {
    pageHidden,
    hasLiveProject: (id: string) => client.getQueryData(["live-project", id]) !== undefined,
    hasLiveServer: (id: string) => client.getQueryData(["live-server", id]) !== undefined,
  };

  const unsubscribe = subscribe(
    LIVE_STREAM_PATH,
    (event) => {
      const actions = routeEvent(event, ctx);
      for (const [family, id] of actions.slow) slow.add(family, id);
      for (const [family, id] of actions.fast) fast.add(family, id);
      if (actions.alertToast === undefined) return;
      toast(actions.alertToast, "error");
      // A toast nobody sees is an alert missed: the desktop tells of it too.
      if (actions.alert && (pageHidden() || !pageFocused())) {
        const { id, projectId } = actions.alert;
        const body = projectId === undefined ? "" : (projectName(client, projectId) ?? "");
        notify({ title: actions.alertToast, body, tag: id, path: alertPath(projectId) });
      }
    },
    onConnected,
  );

  return () => {
    unsubscribe();
    slow.stop();
    fast.stop();
  };
}
