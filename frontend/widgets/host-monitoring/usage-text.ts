import { formatNumber } from "../../core/format";
import { readingOf } from "./number-text";

// Texts of the resource usage panel. Usage days are those of UTC+8 whatever the local zone,
// so its times are written in UTC+8 too.

const UTC8 = 8 * 3600;
const DAY = 86_400;
const pad = (n: number) => String(n).padStart(2, "0");

function utc8(t: number): Date {
  return new Date((t + UTC8) * 1000);
}

/** "14:05" in UTC+8. */
export function utc8Clock(t: number): string {
  const d = utc8(t);
  return `${pad(d.getUTCHours())}:${pad(d.getUTCMinutes())}`;
}

/** "3/7" in UTC+8. */
export function utc8Day(t: number): string {
  const d = utc8(t);
  return `${d.getUTCMonth() + 1}/${d.getUTCDate()}`;
}

/** "3/7 14:05" in UTC+8. */
export function utc8DateTime(t: number): string {
  return `${utc8Day(t)} ${utc8Clock(t)}`;
}

export const PERIOD_LABELS: Readonly<Record<string, string>> = {
  today: "今日",
  yesterday: "昨日",
  "1h": "1 小时",
  "6h": "6 小时",
  "24h": "24 小时",
  "7d": "7 天",
  "30d": "30 天",
};

/** The label of a period key, else the key itself. */
export function periodLabel(key: string): string {
  return Object.hasOwn(PERIOD_LABELS, key) ? PERIOD_LABELS[key] : key;
}

export interface UsageWindow {
  start: number;
  end: number;
  /** The period served. */
  range: string;
}

/**
 * The axis label function: the day when the answer spans more than a day, else the clock; the
 * end of "today" and "yesterday" reads "24:00" rather than the next day's "00:00".
 */
export function usageTimeLabel({ start, end, range }: UsageWindow): (t: number) => string {
  const days = end - start > DAY;
  const endsAtMidnight = range === "today" || range === "yesterday";
  return (t) => (endsAtMidnight && t === end ? "24:00" : days ? utc8Day(t) : utc8Clock(t));
}

/** The tooltip heading: the point's time and, with a step, " – " and the clock at its end. */
export function usageTooltipTime(step: number | undefined): (t: number) => string {
  return (t) => utc8DateTime(t) + (step ? " – " + utc8Clock(t + step) : "");
}

/** "每小时", "每 5 分钟", or "项目采样" when the usage comes from the project's own sampling. */
export function stepText(step: number | undefined): string {
  if (step === undefined || step <= 0) return "项目采样";
  return step === 3600 ? "每小时" : `每 ${formatNumber(step / 60)} 分钟`;
}

/** "境外" for "oversea", "境内" for any other area, undefined without one. */
export function areaText(area: unknown): string | undefined {
  if (typeof area !== "string" || area === "") return undefined;
  return area === "oversea" ? "境外" : "境内";
}

/** The answer's title, else the period's label and "用量". */
export function usageTitle(title: unknown, range: string): string {
  if (typeof title === "string" && title.trim() !== "") return title;
  return (range ? periodLabel(range) : "") + "用量";
}

/** The step of an answer when it is a usable number of seconds. */
export function stepOf(step: unknown): number | undefined {
  const s = readingOf(step);
  return s !== undefined && s > 0 ? s : undefined;
}

/** The "14:05 更新" time of `fetchedAt` (an ISO text or seconds), or undefined when it does not parse. */
export function fetchedClock(fetchedAt: unknown): string | undefined {
  const t = typeof fetchedAt === "number" ? fetchedAt : typeof fetchedAt === "string" ? Date.parse(fetchedAt) / 1000 : NaN;
  return Number.isFinite(t) ? utc8Clock(t) : undefined;
}

/** A console address the page may open: only http and https (no script or data addresses). */
export function consoleHref(address: unknown): string | undefined {
  if (typeof address !== "string") return undefined;
  try {
    const url = new URL(address);
    return url.protocol === "http:" || url.protocol === "https:" ? url.href : undefined;
  } catch {
    return undefined;
  }
}
