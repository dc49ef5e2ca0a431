// How often a collector runs: the periods the row offers and how each reads.

/** The standard periods in seconds: 1, 2, 5, 10, 15 and 30 minutes and 1 hour. */
export const PERIOD_CHOICES: readonly number[] = [60, 120, 300, 600, 900, 1800, 3600];

/** At most two decimals, trailing zeros dropped (90 s is "1.5 分钟"). */
const short = (n: number) => String(Math.round(n * 100) / 100);

/** "45 秒", "5 分钟", "1 小时". */
export function periodText(seconds: number): string {
  if (seconds < 60) return short(seconds) + " 秒";
  if (seconds < 3600) return short(seconds / 60) + " 分钟";
  return short(seconds / 3600) + " 小时";
}

/** A usable period: a positive finite number of seconds, else null. */
export function periodOf(value: unknown): number | null {
  return typeof value === "number" && Number.isFinite(value) && value > 0 ? value : null;
}

/** The standard periods plus the collector's own when it is not among them, in ascending order. */
export function periodChoices(own: unknown): number[] {
  const period = periodOf(own);
  const choices = [...PERIOD_CHOICES];
  if (period !== null && !choices.includes(period)) choices.push(period);
  return choices.sort((a, b) => a - b);
}

/** The range of the data source dialog's period field. */
export const SOURCE_PERIOD = { min: 60, max: 86_400 } as const;

/**
 * The period typed into the data source dialog: a whole number of seconds within the field's
 * range, else null (an empty field included, so nothing but a number is ever sent).
 */
export function parsePeriod(text: string): number | null {
  const trimmed = text.trim();
  if (!/^\d+$/.test(trimmed)) return null;
  const n = Number(trimmed);
  return n >= SOURCE_PERIOD.min && n <= SOURCE_PERIOD.max ? n : null;
}
