// Readers for answers that arrive unchecked: each keeps a value only when it has the expected kind.
import { isRecord, type Loose } from "../../core/types/loose";

export { isRecord, type Loose } from "../../core/types/loose";

/** A plain object, else an empty one. */
export const record = (value: unknown): Loose => (isRecord(value) ? value : {});

/** The plain objects of a list; anything but a list is an empty one. */
export const records = (value: unknown): Loose[] => (Array.isArray(value) ? value.filter(isRecord) : []);

/** A text, else empty. */
export const text = (value: unknown): string => (typeof value === "string" ? value : "");

/** The texts of a list; anything but a list is an empty one. */
export const texts = (value: unknown): string[] => (Array.isArray(value) ? value.filter((v): v is string => typeof v === "string") : []);

/** A finite number, else undefined. */
export const finite = (value: unknown): number | undefined => (typeof value === "number" && Number.isFinite(value) ? value : undefined);

/** A count: a whole number above 0, else 0 (absent, negative, a text or NaN). */
export const count = (value: unknown): number => {
  const n = finite(value);
  return n !== undefined && n > 0 ? Math.floor(n) : 0;
};

export interface Point {
  t: number;
  v: number;
}

/** The samples of a list that have a finite time and value. */
export function points(value: unknown): Point[] {
  return records(value).flatMap((p) => {
    const t = finite(p.t);
    const v = finite(p.v);
    return t !== undefined && v !== undefined ? [{ t, v }] : [];
  });
}
