// Bar labels of the usage breakdown, always in UTC+8 (the day boundaries of the usage sums),
// whatever the local zone.

export const DAY = 86_400;
const UTC8 = 8 * 3600;

export interface BarWindow {
  from: number;
  to: number;
  /** Seconds per bar. */
  step: number;
}

const pad = (n: number) => String(n).padStart(2, "0");

function utc8(t: number): Date {
  return new Date((t + UTC8) * 1000);
}

/** "MM/DD" of a time in UTC+8. */
export function utc8Day(t: number): string {
  const d = utc8(t);
  return `${pad(d.getUTCMonth() + 1)}/${pad(d.getUTCDate())}`;
}

/** "HH:MM" of a time in UTC+8. */
export function utc8Clock(t: number): string {
  const d = utc8(t);
  return `${pad(d.getUTCHours())}:${pad(d.getUTCMinutes())}`;
}

/** The start of the UTC+8 day that holds `t`. */
export function utc8DayStart(t: number): number {
  return Math.floor((t + UTC8) / DAY) * DAY - UTC8;
}

/** Where bar 0 starts: `from` itself for daily bars, else `from` rounded down to the step. */
export function barBase({ from, step }: BarWindow): number {
  return step === DAY ? from : Math.floor(from / step) * step;
}

export function barStart(window: BarWindow, index: number): number {
  return barBase(window) + index * window.step;
}

/** The axis text of a bar: the day for daily bars, else its start clock. */
export function barTick(window: BarWindow, index: number): string {
  const d = barStart(window, index);
  return window.step === DAY ? utc8Day(d) : utc8Clock(d);
}

/** The bar's full period, marked " · 统计中" when it reaches past the window's end. */
export function barDetail(window: BarWindow, index: number): string {
  const d = barStart(window, index);
  const partial = d + window.step > window.to ? " · 统计中" : "";
  if (window.step === DAY) return utc8Day(d) + partial;
  const start = Math.max(window.from, d);
  const end = Math.min(d + window.step, window.to);
  return `${utc8Day(start)} ${utc8Clock(start)} – ${utc8Clock(end)}${partial}`;
}

/** The bar length in words. */
export function barLength(step: number): string {
  if (step === DAY) return "每天";
  if (step === 3600) return "每小时";
  return `每 ${Math.round(step / 60)} 分钟`;
}

export interface XLabel {
  bar: number;
  /** Odd labels hide on narrow screens. */
  odd: boolean;
}

/**
 * The seven bars that carry an x label: round(k(n − 1) / 6) for k = 0 … 6. With fewer than seven
 * bars two k can land on one bar; it is labelled once.
 */
export function xLabelBars(n: number): XLabel[] {
  const labels: XLabel[] = [];
  if (n <= 0) return labels;
  for (let k = 0; k <= 6; k++) {
    const bar = Math.round((k * (n - 1)) / 6);
    if (!labels.some((l) => l.bar === bar)) labels.push({ bar, odd: k % 2 === 1 });
  }
  return labels;
}
