export type StepKey = "previous" | "next" | "first" | "last";

/**
 * The time a key press moves the read-out to, among distinct ascending times. From no read-out,
 * the right arrow starts at the first time and the left arrow at the last; at either end the
 * read-out stays.
 */
export function stepTime(times: ArrayLike<number> & Iterable<number>, current: number | undefined, key: StepKey): number | undefined {
  if (times.length === 0) return undefined;
  const last = times.length - 1;
  if (key === "first") return times[0];
  if (key === "last") return times[last];
  if (current === undefined) return key === "next" ? times[0] : times[last];
  if (key === "next") {
    for (const t of times) if (t > current) return t;
    return times[last];
  }
  for (let i = last; i >= 0; i--) if (times[i] < current) return times[i];
  return times[0];
}
