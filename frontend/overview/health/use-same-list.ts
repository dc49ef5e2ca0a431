import { useRef } from "react";

/**
 * The previous list while it holds the very same items: the reads' answers keep their identity
 * while unchanged, so work memoised on them survives the renders of every tick.
 */
export function useSameList<T>(items: readonly T[]): readonly T[] {
  const ref = useRef(items);
  const before = ref.current;
  if (before.length !== items.length || items.some((item, i) => item !== before[i])) ref.current = items;
  return ref.current;
}

/**
 * The previous value while it reads the same as JSON: the merge builds its records anew on every
 * tick, and a map given equal records must not be laid out again.
 */
export function useSameJson<T>(value: T): T {
  const ref = useRef({ value, json: JSON.stringify(value) });
  if (ref.current.value !== value) {
    const json = JSON.stringify(value);
    if (json !== ref.current.json) ref.current = { value, json };
  }
  return ref.current.value;
}
