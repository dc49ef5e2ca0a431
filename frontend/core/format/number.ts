// Compact numbers as every page shows them: 万 (10^4) and 亿 (10^8) for large values, commas
// between thousands, few decimals for small values.

/** Shown for a missing value by every formatter. */
export const MISSING = "—";

/** Inserts a comma every three digits into the whole part of a plain decimal text. */
export function groupThousands(text: string): string {
  const dot = text.indexOf(".");
  const whole = dot < 0 ? text : text.slice(0, dot);
  const rest = dot < 0 ? "" : text.slice(dot);
  let out = "";
  for (let i = whole.length; i > 0; i -= 3) {
    const start = Math.max(0, i - 3);
    out = whole.slice(start, i) + (out ? "," + out : "");
  }
  return out + rest;
}

/** Keeps a decimals argument in the range toFixed accepts; anything unusable counts as absent. */
function cleanDecimals(decimals: number | null | undefined): number | undefined {
  if (decimals == null || !Number.isFinite(decimals)) return undefined;
  return Math.min(20, Math.max(0, Math.trunc(decimals)));
}

/** The sign goes in front of a magnitude text, except when that text rounded to zero ("-0"). */
function signed(negative: boolean, magnitude: string): string {
  return negative && /[1-9]/.test(magnitude) ? "-" + magnitude : magnitude;
}

function compact(m: number): string {
  if (m >= 1e8) {
    const text = (m / 1e8).toFixed(m >= 1e9 ? 1 : 2);
    return text.replace(/\.0+$/, "") + "亿";
  }
  if (m >= 1e5) return (m / 1e4).toFixed(m >= 1e6 ? 0 : 1).replace(/\.0$/, "") + "万";
  if (m >= 1000) return groupThousands(m.toFixed(0));
  if (m >= 100) return m.toFixed(0);
  if (m >= 10) return m.toFixed(1).replace(/\.0$/, "");
  if (m === 0) return "0";
  return m.toFixed(2).replace(/0$/, "").replace(/\.0$/, "");
}

/**
 * Formats a number for display. Without `decimals`: the compact form (亿 from 10^8, 万 from
 * 10^5, commas from 1,000, fewer decimals as the value grows). With `decimals`: exactly that
 * many decimals and commas between thousands. A missing or non-finite value gives "—".
 */
export function formatNumber(value: number | null | undefined, decimals?: number | null): string {
  if (typeof value !== "number" || !Number.isFinite(value)) return MISSING;
  const m = Math.abs(value);
  const d = cleanDecimals(decimals);
  const text = d === undefined ? compact(m) : groupThousands(m.toFixed(d));
  return signed(value < 0, text);
}
