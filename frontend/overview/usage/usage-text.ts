import { groupThousands, MISSING } from "../../core/format";

// Number texts of the usage board: the axis step, values with byte scaling, and shares.

const BYTE_UNITS = ["B", "KB", "MB", "GB", "TB", "PB"] as const;

export function isByteUnit(unit: string | undefined): boolean {
  return (BYTE_UNITS as readonly string[]).includes(unit ?? "");
}

const finiteOrNull = (v: number | null | undefined): number | null => (typeof v === "number" && Number.isFinite(v) ? v : null);

/** The sum of a list, ignoring nulls (and non-finite entries); null when nothing is left. */
export function sumValues(values: readonly (number | null | undefined)[]): number | null {
  let sum: number | null = null;
  for (const v of values) {
    const n = finiteOrNull(v);
    if (n !== null) sum = (sum ?? 0) + n;
  }
  return sum;
}

/**
 * The axis step for a largest value: a round step so that four of them cover it. Computed with
 * the power of ten as a divisor below 1, so 0 (counted as 1) gives 0.3, not 0.30000000000000004.
 */
export function niceStep(max: number): number {
  const m = Number.isFinite(max) && max > 0 ? max : 1;
  const e = Math.floor(Math.log10(m / 4));
  if (e >= 0) {
    const r = 10 ** e;
    return Math.ceil(m / (4 * r)) * r;
  }
  const inv = 10 ** -e;
  return Math.ceil((m * inv) / 4) / inv;
}

function plain(value: number): string {
  const fixed = value.toFixed(2).replace(/\.?0+$/, "");
  const negative = fixed.startsWith("-");
  const text = groupThousands(negative ? fixed.slice(1) : fixed);
  return negative && text !== "0" ? "-" + text : text;
}

/**
 * A usage value with its unit. Byte units scale to the unit that keeps the number between 1 and
 * 1000 (B to PB); 0 and negative values scale down to B and stop there.
 */
export function usageValueText(value: number | null | undefined, unit?: string): string {
  let v = finiteOrNull(value);
  if (v === null) return MISSING;
  let shown = unit ?? "";
  if (isByteUnit(shown)) {
    let i = BYTE_UNITS.indexOf(shown as (typeof BYTE_UNITS)[number]);
    while (v < 1 && i > 0) {
      v *= 1000;
      i -= 1;
    }
    while (v >= 1000 && i < BYTE_UNITS.length - 1) {
      v /= 1000;
      i += 1;
    }
    shown = BYTE_UNITS[i];
  }
  const number = v > 0 && v < 0.01 ? "<0.01" : plain(v);
  return shown ? `${number} ${shown}` : number;
}

/** A value's share of a total: "12.5%", "<0.1%" for a sliver, "—" without a value or total. */
export function shareText(value: number | null | undefined, total: number | null | undefined): string {
  const v = finiteOrNull(value);
  const t = finiteOrNull(total);
  if (v === null || t === null || t === 0) return MISSING;
  const p = (100 * v) / t;
  if (p > 0 && p < 0.1) return "<0.1%";
  return p.toFixed(1) + "%";
}
