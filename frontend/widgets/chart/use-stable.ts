import { useRef } from "react";

/**
 * The previous value while `same` holds, so that memoised work keyed on it survives renders that
 * rebuild equal inputs (a fresh series array around the same point lists, a fresh scale object
 * with the same geometry).
 */
export function useStable<T>(value: T, same: (a: T, b: T) => boolean): T {
  const ref = useRef(value);
  if (ref.current !== value && !same(ref.current, value)) ref.current = value;
  return ref.current;
}
