import type { Connection } from "../connections/connection";
import { activeConnection, CONNECTION_EVENT } from "../connections/connection-store";
import { loadDemo, type DemoBackend } from "../api/demo-backend";
import { EventParser, type StreamMessage } from "./parse-events";
import { FIRST_DELAY, nextDelay } from "./next-delay";

export interface Clock {
  setTimeout(fn: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
}

export interface StreamDeps {
  fetch: typeof fetch;
  clock: Clock;
  connection: () => Connection | null;
  loadDemo: () => Promise<DemoBackend>;
  /** Calls `listener` whenever the saved connections change ("tv-connection"); returns the stop. */
  onConnectionChange: (listener: () => void) => () => void;
}

// Resolved at call time, so fake timers and a stubbed fetch installed later are seen.
const defaults: StreamDeps = {
  fetch: (input, init) => globalThis.fetch(input, init),
  clock: {
    setTimeout: (fn, ms) => globalThis.setTimeout(fn, ms),
    clearTimeout: (handle) => globalThis.clearTimeout(handle as ReturnType<typeof setTimeout>),
  },
  connection: () => activeConnection(),
  loadDemo,
  onConnectionChange: (listener) => {
    if (typeof window === "undefined") return () => undefined;
    window.addEventListener(CONNECTION_EVENT, listener);
    return () => window.removeEventListener(CONNECTION_EVENT, listener);
  },
};

function wait(clock: Clock, ms: number, signal: AbortSignal): Promise<void> {
  return new Promise((resolve) => {
    if (signal.aborted) return resolve();
    const done = () => {
      clock.clearTimeout(handle);
      signal.removeEventListener("abort", done);
      resolve();
    };
    const handle = clock.setTimeout(done, ms);
    signal.addEventListener("abort", done, { once: true });
  });
}

/**
 * Keeps the active server's event stream at `path` open and hands each event to `onEvent`.
 * `onConnection` hears true when the stream opens and false whenever it closes or fails; a closed
 * stream is opened again after 1, 2, 4, 8, 15, 15 … s (1 s again after a stream that had opened).
 * The key travels in a header, which a browser event source cannot send, so the body is read here.
 * When the connection's key changes (a rotation), the open stream is dropped and opened again at
 * once with the new key, instead of living on under the revoked one.
 * Returns the unsubscribe, which also aborts the request in flight.
 */
export function subscribe(
  path: string,
  onEvent: (event: StreamMessage) => void,
  onConnection?: (open: boolean) => void,
  deps: Partial<StreamDeps> = {},
): () => void {
  const d: StreamDeps = { ...defaults, ...deps };
  const first = d.connection();
  if (!first) return () => undefined;

  if (first.kind === "demo") {
    let stopped = false;
    let off: (() => void) | null = null;
    d.loadDemo().then(
      (demo) => {
        if (!stopped) off = demo.demoSubscribe(path, (event) => onEvent(event as unknown as StreamMessage));
      },
      () => onConnection?.(false),
    );
    return () => {
      stopped = true;
      off?.();
      off = null;
    };
  }

  const controller = new AbortController();
  const signal = controller.signal;

  // The same connection's current record, so a rotated key is picked up on reconnection.
  const current = (): Connection => {
    const now = d.connection();
    return now && now.id === first.id ? now : first;
  };

  let opened = false; // whether the current attempt got an open stream
  let attempt: { token: string; controller: AbortController } | null = null;
  let rekeyed = false; // the last attempt was dropped for a new key: reconnect without waiting
  const readOnce = async (): Promise<void> => {
    const { url, token } = current();
    const own = new AbortController();
    const onStop = () => own.abort();
    signal.addEventListener("abort", onStop, { once: true });
    attempt = { token, controller: own };
    try {
      const response = await d.fetch(url + path, {
        headers: { Authorization: "Bearer " + token, Accept: "text/event-stream" },
        cache: "no-store",
        signal: own.signal,
      });
      if (!response.ok || !response.body) {
        void response.body?.cancel().catch(() => undefined);
        return;
      }
      onConnection?.(true);
      opened = true;
      const reader = response.body.getReader();
      // Ends a pending read at once, whatever fetch implementation produced the body.
      const cancel = () => void reader.cancel().catch(() => undefined);
      own.signal.addEventListener("abort", cancel, { once: true });
      const decoder = new TextDecoder("utf-8");
      const parser = new EventParser(onEvent);
      try {
        for (;;) {
          const { done, value } = await reader.read();
          if (done || own.signal.aborted) break;
          parser.push(decoder.decode(value, { stream: true }));
        }
      } finally {
        own.signal.removeEventListener("abort", cancel);
      }
    } finally {
      signal.removeEventListener("abort", onStop);
      attempt = null;
    }
  };

  const stopWatching = d.onConnectionChange(() => {
    if (attempt && current().token !== attempt.token) {
      rekeyed = true;
      attempt.controller.abort();
    }
  });

  void (async () => {
    let delay = FIRST_DELAY;
    while (!signal.aborted) {
      opened = false;
      rekeyed = false;
      try {
        await readOnce();
      } catch {
        // refused, dropped or unreadable: reconnect below
      }
      onConnection?.(false);
      if (signal.aborted) break;
      if (rekeyed) continue;
      if (opened) delay = FIRST_DELAY;
      await wait(d.clock, delay, signal);
      delay = nextDelay(delay);
    }
    stopWatching();
  })();

  return () => controller.abort();
}
