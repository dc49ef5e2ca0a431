const STEPS = [1, 2, 2.5, 5, 10];

/**
 * "Nice" ticks covering low…high in about `intervals` steps of 1, 2, 2.5 or 5 times a power of
 * ten. A flat range (high = low) is widened to one unit. Non-finite input gives no ticks.
 */
export function niceTicks(low: number, high: number, intervals = 4): number[] {
  if (!Number.isFinite(low) || !Number.isFinite(high) || !(intervals > 0)) return [];
  if (high === low) high = low + 1;
  const raw = (high - low) / intervals;
  const magnitude = 10 ** Math.floor(Math.log10(raw));
  let step = STEPS[STEPS.length - 1] * magnitude;
  for (const s of STEPS) {
    if (s * magnitude >= raw) {
      step = s * magnitude;
      break;
    }
  }
  // Six decimals hide float noise (0.30000000000000004); a step finer than that keeps the
  // digits it needs, or every tick would round to the same value.
  const digits = Math.min(15, Math.max(6, Math.ceil(-Math.log10(step)) + 2));
  const round = 10 ** digits;
  const start = Math.floor(low / step) * step;
  const end = Math.ceil(high / step) * step;
  const ticks: number[] = [];
  for (let i = 0; start + i * step <= end + step / 2; i++) {
    ticks.push(Math.round((start + i * step) * round) / round);
  }
  return ticks;
}
