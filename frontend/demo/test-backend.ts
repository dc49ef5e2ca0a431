import { createDemoBackend, type DemoBackend } from "./backend";

/** 2026-03-10 14:17:42 in UTC+8: a fixed afternoon, mid-way through a five-minute step. */
export const NOW = Date.UTC(2026, 2, 10, 6, 17, 42) / 1000;

/** Hour of day in UTC+8, so the sample curves do not depend on the machine's time zone. */
export function utc8Hour(t: number): number {
  return ((((t + 28800) % 86400) + 86400) % 86400) / 3600;
}

export interface TestBackend extends DemoBackend {
  /** Moves the clock by seconds. */
  advance(seconds: number): void;
  get(path: string): Promise<unknown>;
  send(method: string, path: string, body?: unknown): Promise<unknown>;
}

/** A demo backend with a fixed clock, no latency and a fixed time zone. */
export function testBackend(now = NOW): TestBackend {
  let clock = now;
  const backend = createDemoBackend({ clock: () => clock * 1000, latency: () => 0, hourOf: utc8Hour });
  return Object.assign(backend, {
    advance: (seconds: number) => {
      clock += seconds;
    },
    get: (path: string) => backend.request("GET", path),
    send: (method: string, path: string, body?: unknown) => backend.request(method, path, body),
  });
}
