export const RANGE_KEYS = ["1h", "6h", "12h", "24h", "3d", "7d", "30d"] as const;
export type RangeKey = (typeof RANGE_KEYS)[number];

/** A known range key stays; anything else (absent, empty, unknown) is "24h". */
export function checkRange(value: string | null | undefined): RangeKey {
  return (RANGE_KEYS as readonly string[]).includes(value ?? "") ? (value as RangeKey) : "24h";
}

/** The range of a page address's query string ("?range=7d" gives "7d"). */
export function rangeFromSearch(search: string): RangeKey {
  return checkRange(new URLSearchParams(search).get("range"));
}
