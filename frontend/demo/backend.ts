import { createDemoAgent } from "./agent/agent";
import { localHourReader } from "./clock";
import { randomLatency, wait } from "./latency";
import { parsePath, route } from "./router";
import { demoRoutes, fallbackAnswer } from "./routes";
import { createState, type DemoState } from "./state";

export interface DemoEvent {
  type: string;
  data: unknown;
}

export type DemoListener = (event: DemoEvent) => void;

export interface DemoOptions {
  /** Current time in milliseconds. */
  clock?: () => number;
  /** Delay of each answer in milliseconds. */
  latency?: () => number;
  /** Local hour of day of a time in seconds; the daily curves follow it. */
  hourOf?: (t: number) => number;
}

export interface DemoBackend {
  state: DemoState;
  request(method: string, path: string, body?: unknown): Promise<unknown>;
  subscribe(path: string, listener: DemoListener): () => void;
  /** Sends an event to every listener of exactly that path. */
  publish(path: string, event: DemoEvent): void;
}

function asBody(body: unknown): Record<string, unknown> {
  return body && typeof body === "object" && !Array.isArray(body) ? (body as Record<string, unknown>) : {};
}

/**
 * The whole server simulated in the page: sample data generated once, answers by path. Answers are
 * serialised copies, as from the network, so no view can change the sample data by holding on to one.
 */
export function createDemoBackend(options: DemoOptions = {}): DemoBackend {
  const clock = options.clock ?? Date.now;
  const latency = options.latency ?? randomLatency;
  const now = () => Math.floor(clock() / 1000);
  const state = createState(now(), options.hourOf ?? localHourReader());
  const listeners = new Map<string, Set<DemoListener>>();
  const publish = (path: string, event: DemoEvent) => {
    for (const listener of [...(listeners.get(path) ?? [])]) listener(event);
  };
  // The scripted Agent answers the session paths, which no other answer takes.
  const routes = [...demoRoutes(state), ...createDemoAgent({ state, publish, clock }).routes];

  return {
    state,
    async request(method, path, body) {
      await wait(latency());
      const { segments, query } = parsePath(path);
      const answer = route(routes, { method: method.toUpperCase(), segments, query, body: asBody(body), now: now(), nowMs: clock() }, fallbackAnswer);
      return answer === undefined ? null : JSON.parse(JSON.stringify(answer));
    },
    subscribe(path, listener) {
      let set = listeners.get(path);
      if (!set) listeners.set(path, (set = new Set()));
      set.add(listener);
      return () => {
        set.delete(listener);
        if (set.size === 0 && listeners.get(path) === set) listeners.delete(path);
      };
    },
    publish,
  };
}
