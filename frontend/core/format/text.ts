/**
 * A field of outside input as display text: a text as it is, a finite number or a boolean
 * written out, an object or list as its JSON; nothing (missing, null, NaN) gives "".
 */
export function textOf(value: unknown): string {
  if (typeof value === "string") return value;
  if (typeof value === "number") return Number.isFinite(value) ? String(value) : "";
  if (typeof value === "boolean") return String(value);
  if (typeof value === "object" && value !== null) {
    try {
      return JSON.stringify(value);
    } catch {
      return "";
    }
  }
  return "";
}

/** A finite number, or null for anything else (a numeric text included: outside input keeps its type). */
export function finite(value: unknown): number | null {
  return typeof value === "number" && Number.isFinite(value) ? value : null;
}
