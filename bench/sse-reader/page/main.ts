// Runs in Chromium: the project's stream reader and live listener against the bench server.
import { saveConnection, setActive } from "../../../frontend/core/connections/connection-store";
import { startLiveListener } from "../../../frontend/core/live/live-listener";
import { createQueryClient } from "../../../frontend/core/query/query-client";
import { subscribe } from "../../../frontend/core/stream/event-stream";

interface Run {
  events: number;
  ms: number;
}

function native(path: string, n: number): Promise<Run> {
  return new Promise((resolve, reject) => {
    let count = 0;
    let last: unknown = null;
    const start = performance.now();
    const source = new EventSource(path);
    source.onmessage = (e) => {
      last = JSON.parse(e.data); // a consumer needs the object, as the reader hands it over
      if (++count === n) {
        source.close();
        resolve({ events: count, ms: performance.now() - start });
      }
    };
    source.onerror = () => {
      if (count < n && source.readyState === EventSource.CLOSED) reject(new Error("EventSource closed at " + count));
    };
    void last;
  });
}

function reader(path: string, n: number): Promise<Run> {
  return new Promise((resolve) => {
    let count = 0;
    let last: unknown = null;
    const start = performance.now();
    const stop = subscribe(path, (event) => {
      last = event;
      if (++count === n) {
        const ms = performance.now() - start;
        stop();
        resolve({ events: count, ms });
      }
    });
    void last;
  });
}

/** Mounts the live listener on the flood stream and counts the cache refreshes it issues. */
function flood(seconds: number): Promise<{ events: number; refreshes: Record<string, number> }> {
  const client = createQueryClient();
  const refreshes: Record<string, number> = {};
  const invalidate = client.invalidateQueries.bind(client);
  client.invalidateQueries = ((filters, options) => {
    const key = JSON.stringify(filters?.queryKey ?? []);
    refreshes[key] = (refreshes[key] ?? 0) + 1;
    return invalidate(filters, options);
  }) as typeof client.invalidateQueries;
  let events = 0;
  const stop = startLiveListener({
    client,
    pageHidden: () => false,
    toast: () => undefined,
    subscribe: (path, onEvent, onConnection) =>
      subscribe(
        path,
        (event) => {
          events++;
          onEvent(event);
        },
        onConnection,
      ),
  });
  // the flood lasts `seconds`; the slow queue needs up to 5 s more to hand over its last batch
  return new Promise((resolve) =>
    setTimeout(
      () => {
        stop();
        resolve({ events, refreshes });
      },
      (seconds + 5.5) * 1000,
    ),
  );
}

setActive(saveConnection("bench", location.origin, "bench-key").id);
(window as unknown as { bench: unknown }).bench = { native, reader, flood };
document.title = "ready";
