import { checkRange, RANGE_KEYS, type RangeKey } from "../query/range";

export { checkRange, RANGE_KEYS, type RangeKey };

export const RANGE_LABELS: Readonly<Record<RangeKey, string>> = {
  "1h": "1 小时",
  "6h": "6 小时",
  "12h": "12 小时",
  "24h": "24 小时",
  "3d": "3 天",
  "7d": "7 天",
  "30d": "30 天",
};

/** Hours of a range key: its leading whole number, times 24 when it ends in "d". */
export function rangeHours(key: string | null | undefined): number {
  const range = checkRange(key);
  const n = parseInt(range, 10);
  return range.endsWith("d") ? n * 24 : n;
}

export function rangeLabel(key: string | null | undefined): string {
  return RANGE_LABELS[checkRange(key)];
}

export interface RangeChoice {
  key: RangeKey;
  label: string;
  hours: number;
}

/** Range choices ordered by hours (a subset may be asked for, in any order). */
export function rangeChoices(keys: readonly RangeKey[] = RANGE_KEYS): RangeChoice[] {
  return [...new Set(keys)].map((key) => ({ key, label: RANGE_LABELS[key], hours: rangeHours(key) })).sort((a, b) => a.hours - b.hours);
}
