export interface ComposerKey {
  key: string;
  shiftKey: boolean;
  /** True while an input method is composing (some engines only say so by key code 229). */
  isComposing: boolean;
  keyCode?: number;
}

/**
 * Whether a key press in the composer sends: Enter without Shift, outside input-method
 * composition, and not on a device whose main pointer is coarse (there Enter is a new line).
 */
export function sendsOnKey(event: ComposerKey, coarsePointer: boolean): boolean {
  if (event.key !== "Enter" || event.shiftKey) return false;
  if (event.isComposing || event.keyCode === 229) return false;
  return !coarsePointer;
}

export const COMPOSER_MAX_HEIGHT = 180;
