import { formatNumber, MISSING } from "../../core/format";

// The number forms of the host meters. Readings come from the server and may be absent, null,
// strings or NaN; every form takes `unknown` and shows "—" (or leaves the fact out) for those.

/** A reading as a finite number, or undefined for anything else (absent, null, a string, NaN). */
export function readingOf(value: unknown): number | undefined {
  return typeof value === "number" && Number.isFinite(value) ? value : undefined;
}

/** "12.3%": one decimal with grouped digits and no trailing ".0"; "—" when absent. */
export function percentText(value: unknown): string {
  const v = readingOf(value);
  if (v === undefined) return MISSING;
  return formatNumber(v, 1).replace(/\.0$/, "") + "%";
}

/** Gigabytes: two decimals below 1, else one. */
export function gigabytesText(value: unknown): string {
  const v = readingOf(value);
  if (v === undefined) return MISSING;
  return formatNumber(v, Math.abs(v) < 1 ? 2 : 1);
}

/** Container memory: "1.3 GB" from 1024 MB on, else "8.5 MB" (one decimal under 10) or "410 MB". */
export function containerMemoryText(mb: unknown): string {
  const v = readingOf(mb);
  if (v === undefined) return MISSING;
  if (v >= 1024) return gigabytesText(v / 1024) + " GB";
  return formatNumber(v, Math.abs(v) < 10 ? 1 : 0) + " MB";
}

/** "3.1 / 7.8 GB", or undefined unless both figures are there. */
export function usedOfTotalGb(used: unknown, total: unknown): string | undefined {
  const u = readingOf(used);
  const t = readingOf(total);
  if (u === undefined || t === undefined) return undefined;
  return `${gigabytesText(u)} / ${gigabytesText(t)} GB`;
}

type Readings = Readonly<Record<string, unknown>>;

/** Host memory used and total, from MB readings; left out without both. */
export function memoryOfTotal(values: Readings): string | undefined {
  const used = readingOf(values.mem_used_mb);
  const total = readingOf(values.mem_total_mb);
  if (used === undefined || total === undefined) return undefined;
  return usedOfTotalGb(used / 1024, total / 1024);
}

/** Total storage used and total in GB; used is `disk_used_gb`, else total minus `disk_free_gb`. */
export function storageOfTotal(values: Readings): string | undefined {
  const total = readingOf(values.disk_total_gb);
  if (total === undefined) return undefined;
  const free = readingOf(values.disk_free_gb);
  const used = readingOf(values.disk_used_gb) ?? (free === undefined ? undefined : total - free);
  return usedOfTotalGb(used, total);
}

/** "5 分钟" when the interval is a whole number of minutes, else "90 秒"; undefined without a usable interval. */
export function intervalText(seconds: unknown): string | undefined {
  const s = readingOf(seconds);
  if (s === undefined || s <= 0) return undefined;
  return s % 60 === 0 ? `${formatNumber(s / 60)} 分钟` : `${formatNumber(s)} 秒`;
}
