/** How many characters the next frame of the reveal adds: the larger of 2 and a sixth of those hidden. */
export function revealStep(hidden: number): number {
  if (hidden <= 0) return 0;
  return Math.min(hidden, Math.max(2, Math.ceil(hidden / 6)));
}

const isHigh = (code: number) => code >= 0xd800 && code <= 0xdbff;

/**
 * The shown length after one more frame, for a text of `total` code units. A cut never falls
 * inside a surrogate pair: it moves on by one to keep the pair whole, and a high half that is
 * still waiting for its low half (at the very end) stays hidden.
 */
export function nextShown(text: string, shown: number): number {
  let next = Math.min(text.length, shown + revealStep(text.length - shown));
  if (next > 0 && isHigh(text.charCodeAt(next - 1))) next = next < text.length ? next + 1 : next - 1;
  return Math.max(next, Math.min(shown, text.length));
}
