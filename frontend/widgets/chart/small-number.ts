import { formatNumber } from "../../core/format/number";

/**
 * The number format of charts: values of magnitude below 0.01 keep enough decimals to show
 * their first significant digit and one more (0.002 → "0.0020"), at most 8; all else is the
 * compact number format.
 */
export function formatSmallNumber(value: number, decimals?: number): string {
  const m = Math.abs(value);
  if (m > 0 && m < 0.01) {
    const wanted = decimals !== undefined && Number.isFinite(decimals) ? decimals : 0;
    const digits = Math.min(8, Math.max(wanted, 1 - Math.floor(Math.log10(m))));
    return value.toFixed(digits);
  }
  return formatNumber(value, decimals);
}
