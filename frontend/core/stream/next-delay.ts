/** The wait before the first reconnection, and after a stream that had opened. */
export const FIRST_DELAY = 1_000;
export const MAX_DELAY = 15_000;

/** The wait after the one given: doubled, up to 15 s (1, 2, 4, 8, 15, 15 … s). */
export function nextDelay(delay: number): number {
  return Math.min(delay * 2, MAX_DELAY);
}
