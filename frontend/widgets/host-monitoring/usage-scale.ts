import { formatNumber, MISSING } from "../../core/format";
import { readingOf } from "./number-text";

/** How a usage metric's values are written: divided by `divisor`, with `decimals` and `unit`. */
export interface UsageScale {
  divisor: number;
  unit: string;
  decimals: number;
}

const COUNT_UNITS = new Set(["次", "个", "人", "张"]);
const PREFIXES = ["", "K", "M", "G", "T"];
// Bytes step by 1024, bit rates by 1000.
const BASES: Readonly<Record<string, number>> = { B: 1024, bps: 1000 };

/**
 * The scale of a unit for values up to `largest`: bytes and bit rates take the largest prefix
 * up to T that the value reaches (two decimals once prefixed); counts have no decimals; other
 * units keep two.
 */
export function usageScale(unit: unknown, largest: number | undefined): UsageScale {
  const u = typeof unit === "string" ? unit : "";
  const base = Object.hasOwn(BASES, u) ? BASES[u] : undefined;
  if (base === undefined) return { divisor: 1, unit: u, decimals: COUNT_UNITS.has(u) ? 0 : 2 };
  const max = largest ?? 0;
  let k = 0;
  while (k < 4 && max >= base ** (k + 1)) k++;
  return { divisor: base ** k, unit: PREFIXES[k] + u, decimals: k > 0 ? 2 : 0 };
}

/** "3.00 GB", "85.32%", "1,240 次"; "—" when the value is absent. */
export function usageValueText(value: unknown, scale: UsageScale): string {
  const v = readingOf(value);
  if (v === undefined) return MISSING;
  const number = formatNumber(v / scale.divisor, scale.decimals);
  if (scale.unit === "") return number;
  return number + (scale.unit === "%" ? "" : " ") + scale.unit;
}

// Metric colours go 1, 4, 2, 3, 5, 6, 7, 8 so the first two curves differ most.
const COLOUR_ORDER = [1, 4, 2, 3, 5, 6, 7, 8];

/** The series colour of the i-th metric. */
export function metricColor(index: number): string {
  return `var(--s${COLOUR_ORDER[((index % 8) + 8) % 8]})`;
}
