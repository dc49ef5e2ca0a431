import { createDemoBackend, type DemoEvent } from "./backend";

// Generated once, when the module loads: the demo connection imports this module on first use.
const backend = createDemoBackend();

/** Answers a request of the demo connection as a Tervala server would; failures are plain errors. */
export function demoRequest(method: string, path: string, body?: unknown): Promise<unknown> {
  return backend.request(method, path, body);
}

/** Listens to the events published on exactly `path`; returns the unsubscribe. */
export function demoSubscribe(path: string, listener: (event: DemoEvent) => void): () => void {
  return backend.subscribe(path, listener);
}

export type { DemoEvent };
