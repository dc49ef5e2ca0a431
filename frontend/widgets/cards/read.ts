// Reading a widget's server-computed `data` and its `config`: both arrive unchecked, so every
// body takes a field only when it has the expected kind and leaves the fact out otherwise.

export type Loose = Record<string, unknown>;

/** A finite number, else undefined. */
export function finite(value: unknown): number | undefined {
  return typeof value === "number" && Number.isFinite(value) ? value : undefined;
}

/** A non-empty text, else undefined. */
export function text(value: unknown): string | undefined {
  return typeof value === "string" && value !== "" ? value : undefined;
}

/** A plain object, else an empty one. */
export function record(value: unknown): Loose {
  return value !== null && typeof value === "object" && !Array.isArray(value) ? (value as Loose) : {};
}

/** The plain objects of a list; anything that is not a list is an empty one. */
export function records(value: unknown): Loose[] {
  return Array.isArray(value) ? value.filter((v): v is Loose => v !== null && typeof v === "object" && !Array.isArray(v)) : [];
}

/** A time as servers send it (seconds or an ISO text); 0 and "" mean never. */
export function time(value: unknown): number | string | undefined {
  if (typeof value === "number") return Number.isFinite(value) && value !== 0 ? value : undefined;
  return text(value);
}

export interface TimePoint {
  t: number;
  v: number;
}

/** The samples of a list that have a finite time and value. */
export function points(value: unknown): TimePoint[] {
  return records(value).flatMap((p) => {
    const t = finite(p.t);
    const v = finite(p.v);
    return t !== undefined && v !== undefined ? [{ t, v }] : [];
  });
}

/** A formatted value and its unit, a blank between them. */
export function withUnit(value: string, unit: string | undefined): string {
  return unit ? `${value} ${unit}` : value;
}
