import type { DayCount } from "./answer";

export const DAYS_SHOWN = 90;
const DAY = 86_400;
const UTC8 = 8 * 3600;

/** The day number of a time in seconds, counted in UTC+8 (Beijing time) whatever the local zone. */
export const dayNumber = (seconds: number): number => Math.floor((seconds + UTC8) / DAY);

const pad = (n: number) => String(n).padStart(2, "0");

/** The date (year-month-day, Beijing time) of a day number. */
export function dayDate(day: number): string {
  const d = new Date(day * DAY * 1000);
  return `${d.getUTCFullYear()}-${pad(d.getUTCMonth() + 1)}-${pad(d.getUTCDate())}`;
}

export type CellStatus = "ok" | "warn" | "down" | "unknown";

export interface DayCell {
  day: number;
  status: CellStatus;
  text: string;
}

export interface DayStrip {
  cells: DayCell[];
  /** ok samples among all samples of the shown days, in percent; null without samples. */
  okRate: number | null;
  samples: number;
}

/** The 90 cells from today minus 89 to today, and the sample rate over them. */
export function dayStrip(days: readonly DayCount[], today: number): DayStrip {
  const byDay = new Map<number, DayCount>();
  for (const d of days) byDay.set(d.day, d);
  let ok = 0;
  let samples = 0;
  const cells: DayCell[] = [];
  for (let day = today - DAYS_SHOWN + 1; day <= today; day++) {
    const d = byDay.get(day);
    const total = d ? d.ok + d.warn + d.down : 0;
    const date = dayDate(day);
    if (!d || total === 0) {
      cells.push({ day, status: "unknown", text: `${date} · 暂无采样` });
      continue;
    }
    ok += d.ok;
    samples += total;
    const status: CellStatus = d.down > 0 ? "down" : d.warn > 0 ? "warn" : "ok";
    cells.push({ day, status, text: `${date} · 正常 ${d.ok} / 警告 ${d.warn} / 异常 ${d.down}` });
  }
  return { cells, okRate: samples > 0 ? (ok / samples) * 100 : null, samples };
}

/** The middle of the strip's note line. */
export function rateText(strip: DayStrip): string {
  if (strip.okRate === null) return "等待采样";
  return `正常采样率 ${strip.okRate.toFixed(2)}% · ${strip.samples.toLocaleString("zh-CN")} 次`;
}
