export type Key = readonly string[];

export interface Timers {
  setTimeout(fn: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
}

export const realTimers: Timers = {
  setTimeout: (fn, ms) => globalThis.setTimeout(fn, ms),
  clearTimeout: (handle) => globalThis.clearTimeout(handle as ReturnType<typeof setTimeout>),
};

/** [family, id], or [family] (the whole family) when the id is absent. */
export function queueKey(family: string, id?: unknown): Key {
  return typeof id === "string" && id !== "" ? [family, id] : [family];
}

/**
 * Collects keys to refresh, each once, and hands them all over `delay` ms after the first one came:
 * a burst of events costs one refresh per key per delay.
 */
export class RefreshQueue {
  private keys = new Map<string, Key>();
  private timer: unknown = null;

  constructor(
    private readonly delay: number,
    private readonly flush: (keys: Key[]) => void,
    private readonly timers: Timers = realTimers,
  ) {}

  add(family: string, id?: unknown): void {
    const key = queueKey(family, id);
    const hash = key.join("\u0000");
    if (!this.keys.has(hash)) this.keys.set(hash, key);
    if (this.timer === null) this.timer = this.timers.setTimeout(() => this.fire(), this.delay);
  }

  get size(): number {
    return this.keys.size;
  }

  /** Cancels the timer and drops the keys still waiting. */
  stop(): void {
    if (this.timer !== null) this.timers.clearTimeout(this.timer);
    this.timer = null;
    this.keys.clear();
  }

  private fire(): void {
    const keys = [...this.keys.values()];
    this.keys.clear();
    this.timer = null;
    this.flush(keys);
  }
}
