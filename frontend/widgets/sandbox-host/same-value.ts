import { useRef } from "react";

/** A stable text of a JSON-like value with object keys in order, for comparing by value. */
export function valueKey(value: unknown): string {
  const seen = new WeakSet<object>();
  const walk = (v: unknown): unknown => {
    if (typeof v !== "object" || v === null) return v;
    if (seen.has(v)) return null;
    seen.add(v);
    if (Array.isArray(v)) return v.map(walk);
    const out: Record<string, unknown> = {};
    for (const k of Object.keys(v).sort()) out[k] = walk((v as Record<string, unknown>)[k]);
    return out;
  };
  return JSON.stringify(walk(value)) ?? "";
}

/** The previous value while the new one is equal by value: a poll with unchanged data rebuilds nothing. */
export function useSameValue<T>(value: T): T {
  const ref = useRef<{ key: string; value: T } | null>(null);
  const key = valueKey(value);
  if (ref.current === null || ref.current.key !== key) ref.current = { key, value };
  return ref.current.value;
}
