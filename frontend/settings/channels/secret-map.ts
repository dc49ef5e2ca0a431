/** One row of the script channel's secret fields. */
export interface SecretRow {
  name: string;
  value: string;
  /** The name is already stored on the server (the value is never read back). */
  stored: boolean;
}

export const SECRET_NAME = /^[A-Za-z][A-Za-z0-9_]{0,63}$/;

export const BAD_SECRET_NAME = "字段名须以字母开头，仅含字母、数字或下划线，且不能重复";
export const EMPTY_SECRET = "请填写私密字段的值，或移除空行";

export type SecretMapResult = { ok: true; secrets: Record<string, string> } | { ok: false; error: string };

/** The rows a stored channel's editor starts with: one per stored name, empty and marked stored. */
export const storedRows = (names: readonly string[]): SecretRow[] => names.map((name) => ({ name, value: "", stored: true }));

/**
 * The secrets object to send: every stored name maps to "" (removed) unless a row keeps it. A row
 * with a value sets it; a stored row left empty drops out of the map, so the server keeps it.
 * Names are looked up in a Map, never on a plain object, so "constructor" or "__proto__" cannot
 * hit the object prototype.
 */
export function secretMap(storedNames: readonly string[], rows: readonly SecretRow[]): SecretMapResult {
  const out = new Map<string, string>(storedNames.map((name) => [name, ""]));
  const seen = new Set<string>();
  for (const row of rows) {
    if (!SECRET_NAME.test(row.name) || seen.has(row.name)) return { ok: false, error: BAD_SECRET_NAME };
    seen.add(row.name);
    if (row.value !== "") out.set(row.name, row.value);
    else if (row.stored) out.delete(row.name);
    else return { ok: false, error: EMPTY_SECRET };
  }
  return { ok: true, secrets: Object.fromEntries(out) };
}
