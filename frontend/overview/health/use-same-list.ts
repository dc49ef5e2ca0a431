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
