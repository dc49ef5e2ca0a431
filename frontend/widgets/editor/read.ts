import { isRecord, type Loose } from "../../core/types/loose";

// Reading a widget as it reached the board: no field is trusted to have its kind.

export const str = (value: unknown): string => (typeof value === "string" ? value : "");
export const rec = (value: unknown): Loose => (isRecord(value) ? value : {});
export const recs = (value: unknown): Loose[] => (Array.isArray(value) ? value.filter(isRecord) : []);
export const num = (value: unknown): number | undefined => (typeof value === "number" && Number.isFinite(value) ? value : undefined);
