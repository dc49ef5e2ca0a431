// How tall a widget frame stands.

export const INITIAL_HEIGHT = 120;
export const MIN_HEIGHT = 36;
export const MAX_HEIGHT = 1200;
export const MAX_BOARD_HEIGHT = 50000;

/** A requested height that is not a finite, non-negative number counts as none. */
export function requestedHeight(value: unknown): number | undefined {
  return typeof value === "number" && Number.isFinite(value) && value >= 0 ? value : undefined;
}

/** The measured height (120 before the first report), raised to the requested height and to 36, capped. */
export function frameHeight(measured: number | undefined, requested: number | undefined, board: boolean): number {
  const wanted = Math.max(measured ?? INITIAL_HEIGHT, requestedHeight(requested) ?? 0, MIN_HEIGHT);
  return Math.min(wanted, board ? MAX_BOARD_HEIGHT : MAX_HEIGHT);
}
