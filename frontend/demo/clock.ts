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

/** Local hour of day with minutes as a fraction, as the daily curve of the samples follows it. */
export function localHour(t: number): number {
  const d = new Date(t * 1000);
  return d.getHours() + d.getMinutes() / 60;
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
