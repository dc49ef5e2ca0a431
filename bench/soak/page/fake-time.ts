// The page's clock for a simulated day: Date.now and the interval timers move only when the bench
// says so; timeouts stay real but are counted, like the listeners of the window and the document,
// so that what the wall leaves behind when it closes can be seen.

const realNow = Date.now.bind(Date);
let offset = 0;
Date.now = () => realNow() + offset;

interface Interval {
  every: number;
  next: number;
  run: () => void;
}
const intervals = new Map<number, Interval>();
let nextId = 1;

window.setInterval = ((run: () => void, every = 0) => {
  const id = nextId++;
  intervals.set(id, { every, next: Date.now() + every, run });
  return id;
}) as typeof window.setInterval;
window.clearInterval = ((id?: number) => {
  if (id !== undefined) intervals.delete(id);
}) as typeof window.clearInterval;

/** Moves the clock on, running every interval that comes due on the way. */
export function advance(ms: number): void {
  const until = Date.now() + ms;
  for (;;) {
    let due: Interval | undefined;
    for (const t of intervals.values()) if (t.next <= until && (!due || t.next < due.next)) due = t;
    if (!due) break;
    offset += due.next - Date.now();
    due.next += Math.max(1, due.every);
    due.run();
  }
  offset += until - Date.now();
}

const realSetTimeout = window.setTimeout.bind(window);
const realClearTimeout = window.clearTimeout.bind(window);
const pendingTimeouts = new Set<number>();
window.setTimeout = ((run: (...a: unknown[]) => void, ms?: number, ...rest: unknown[]) => {
  const id: number = realSetTimeout(() => {
    pendingTimeouts.delete(id);
    run(...rest);
  }, ms);
  pendingTimeouts.add(id);
  return id;
}) as typeof window.setTimeout;
window.clearTimeout = ((id?: number) => {
  if (id !== undefined) pendingTimeouts.delete(id);
  realClearTimeout(id);
}) as typeof window.clearTimeout;

const listeners = new Map<string, number>();
for (const target of [window, document] as EventTarget[]) {
  const name = target === window ? "window" : "document";
  const add = target.addEventListener.bind(target);
  const remove = target.removeEventListener.bind(target);
  target.addEventListener = (type: string, fn: EventListenerOrEventListenerObject | null, opts?: boolean | AddEventListenerOptions) => {
    if (fn) listeners.set(`${name}:${type}`, (listeners.get(`${name}:${type}`) ?? 0) + 1);
    add(type, fn, opts);
  };
  target.removeEventListener = (type: string, fn: EventListenerOrEventListenerObject | null, opts?: boolean | EventListenerOptions) => {
    if (fn) listeners.set(`${name}:${type}`, (listeners.get(`${name}:${type}`) ?? 0) - 1);
    remove(type, fn, opts);
  };
}

/** Timers and listeners alive now. */
export function alive(): { intervals: number; timeouts: number; listeners: Record<string, number> } {
  return { intervals: intervals.size, timeouts: pendingTimeouts.size, listeners: Object.fromEntries([...listeners].filter(([, n]) => n !== 0)) };
}
