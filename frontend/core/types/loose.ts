/** A plain object of outside input, its fields not yet checked. */
export type Loose = Record<string, unknown>;

/** A plain object: not null, not a list. */
export const isRecord = (value: unknown): value is Loose => typeof value === "object" && value !== null && !Array.isArray(value);
