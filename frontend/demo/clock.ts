/** Day boundaries of usage sums are those of UTC+8, whatever the local zone. */
export const DAY = 86400;
const UTC8 = 28800;

export function dayStart(t: number): number {
  return Math.floor((t + UTC8) / DAY) * DAY - UTC8;
}

/** Days since 1970 counted in UTC+8. */
export function dayNumber(t: number): number {
  return Math.floor((t + UTC8) / DAY);
}

export function iso(t: number): string {
  return new Date(t * 1000).toISOString();
}

/**
 * Local hour of day with minutes as a fraction (seconds dropped), as the daily curve of the samples
 * follows it. Reading the zone through a Date for every sample point was most of the cost of
 * generating the samples, so the offset is read once per half hour of UTC: zone offsets change only
 * on half-hour boundaries of UTC.
 */
export function localHourReader(): (t: number) => number {
  const offsets = new Map<number, number>();
  return (t) => {
    const slot = Math.floor(t / 1800);
    let offset = offsets.get(slot);
    if (offset === undefined) {
      offset = -new Date(slot * 1800 * 1000).getTimezoneOffset() * 60;
      offsets.set(slot, offset);
    }
    const minutes = Math.floor(((((t + offset) % DAY) + DAY) % DAY) / 60);
    // Hours plus minutes ÷ 60, summed as such so the values equal the Date's to the last bit.
    return Math.floor(minutes / 60) + (minutes % 60) / 60;
  };
}

export const RANGE_HOURS: Readonly<Record<string, number>> = {
  "1h": 1,
  "6h": 6,
  "12h": 12,
  "24h": 24,
  "3d": 72,
  "7d": 168,
  "30d": 720,
};

/** A known range key stays; anything else counts as "24h". */
export function checkRange(value: unknown): string {
  return typeof value === "string" && Object.hasOwn(RANGE_HOURS, value) ? value : "24h";
}

export function rangeHours(value: unknown): number {
  return RANGE_HOURS[checkRange(value)];
}
