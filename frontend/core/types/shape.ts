/**
 * Runtime checks that mirror the typed answer shapes. A `Shape<T>` must name a check for every key
 * of `T` (optional keys with `optional(...)`), so a field added to a type without its check does not
 * compile, and an answer that lacks a field a view reads fails its check in the tests.
 */
export type Problems = string[];

export interface Check {
  (value: unknown, path: string, problems: Problems): void;
  readonly optional?: false;
}

export interface OptionalCheck {
  (value: unknown, path: string, problems: Problems): void;
  readonly optional: true;
}

export type Shape<T> = {
  [K in keyof T]-?: Record<never, never> extends Pick<T, K> ? OptionalCheck : Check;
};

function kindOf(value: unknown): string {
  if (value === null) return "null";
  if (Array.isArray(value)) return "array";
  return typeof value;
}

function primitive(kind: "string" | "number" | "boolean"): Check {
  return (value, path, problems) => {
    if (typeof value !== kind || (kind === "number" && !Number.isFinite(value))) {
      problems.push(`${path}: expected ${kind}, got ${kindOf(value)}`);
    }
  };
}

export const str: Check = primitive("string");
export const num: Check = primitive("number");
export const bool: Check = primitive("boolean");
export const anyValue: Check = (value, path, problems) => {
  if (value === undefined) problems.push(`${path}: missing`);
};

export function literal(...allowed: readonly (string | number | boolean)[]): Check {
  return (value, path, problems) => {
    if (!allowed.includes(value as string)) {
      problems.push(`${path}: expected one of ${allowed.map((a) => JSON.stringify(a)).join(", ")}, got ${JSON.stringify(value)}`);
    }
  };
}

export function nullable(check: Check): Check {
  return (value, path, problems) => {
    if (value !== null) check(value, path, problems);
  };
}

/** Either check may hold; the problems of the last one are reported when neither does. */
export function either(...checks: Check[]): Check {
  return (value, path, problems) => {
    let last: Problems = [];
    for (const check of checks) {
      last = [];
      check(value, path, last);
      if (last.length === 0) return;
    }
    problems.push(...last);
  };
}

export function optional(check: Check): OptionalCheck {
  const wrapped = (value: unknown, path: string, problems: Problems) => {
    if (value !== undefined) check(value, path, problems);
  };
  return Object.assign(wrapped, { optional: true as const });
}

export function list(item: Check): Check {
  return (value, path, problems) => {
    if (!Array.isArray(value)) {
      problems.push(`${path}: expected array, got ${kindOf(value)}`);
      return;
    }
    value.forEach((entry, i) => item(entry, `${path}[${i}]`, problems));
  };
}

/** A plain object used as a map: every value passes `item`. */
export function dict(item: Check): Check {
  return (value, path, problems) => {
    if (kindOf(value) !== "object") {
      problems.push(`${path}: expected object, got ${kindOf(value)}`);
      return;
    }
    for (const [key, entry] of Object.entries(value as Record<string, unknown>)) item(entry, `${path}.${key}`, problems);
  };
}

export function object<T>(fields: Shape<T>): Check {
  return (value, path, problems) => {
    if (kindOf(value) !== "object") {
      problems.push(`${path}: expected object, got ${kindOf(value)}`);
      return;
    }
    const record = value as Record<string, unknown>;
    for (const [key, check] of Object.entries(fields) as [string, Check | OptionalCheck][]) {
      const entry = record[key];
      if (entry === undefined && !check.optional) {
        problems.push(`${path}.${key}: missing`);
        continue;
      }
      check(entry, `${path}.${key}`, problems);
    }
  };
}

/** Every problem of `value` against `check`; empty when it fits. */
export function problemsOf(check: Check, value: unknown, path = "$"): Problems {
  const problems: Problems = [];
  check(value, path, problems);
  return problems;
}
