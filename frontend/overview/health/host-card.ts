import { formatNumber, MISSING, timeAgo } from "../../core/format";
import { isRecord } from "../../core/types/loose";
import { percentText, readingOf } from "../../widgets/host-monitoring";
import type { LiveLabel } from "./live-label";

// What a host card of the wall says, apart from how it is drawn.

const text = (value: unknown) => (typeof value === "string" ? value.trim() : "");

/** A network rate: Mbps from 1000 Kbps up. */
export function rateText(kbps: unknown): string {
  const v = readingOf(kbps);
  if (v === undefined) return MISSING;
  return v >= 1000 ? formatNumber(v / 1000) + " Mbps" : formatNumber(v) + " Kbps";
}

export interface HostMeter {
  name: string;
  color: string;
  /** 0–100, or null for no bar. */
  bar: number | null;
  value: string;
  title?: string;
}

function usedOf(used: unknown, total: unknown, unit: string): string | undefined {
  const u = readingOf(used);
  const t = readingOf(total);
  return u === undefined || t === undefined ? undefined : `${formatNumber(u)} / ${formatNumber(t)} ${unit}`;
}

/** CPU, memory and storage from a monitor's last values; null when it has none. */
export function hostMeters(values: unknown): HostMeter[] | null {
  if (!isRecord(values)) return null;
  const meter = (name: string, key: string, color: string, title?: string): HostMeter => {
    const v = readingOf(values[key]);
    return { name, color, bar: v === undefined ? null : Math.min(100, Math.max(0, v)), value: percentText(v), ...(title ? { title } : {}) };
  };
  return [
    meter("CPU", "cpu_pct", "var(--s1)"),
    meter("内存", "mem_pct", "var(--s2)", usedOf(values.mem_used_mb, values.mem_total_mb, "MB")),
    meter("存储", "disk_pct", "var(--s3)", usedOf(values.disk_used_gb, values.disk_total_gb, "GB")),
  ];
}

/** The card's second line on the right: live, or how old the cached host sample is. */
export function freshness(label: LiveLabel, monitor: unknown, nowMs: number): { live: boolean; text: string } {
  const hasMonitor = isRecord(monitor);
  if (label === "LIVE" && hasMonitor) return { live: true, text: " LIVE" };
  const cached = label === "连接中断" || label === "定时采集" ? "缓存 · " : "";
  const lastRun = hasMonitor ? text(monitor.lastRun) : "";
  return { live: false, text: cached + (lastRun !== "" ? timeAgo(lastRun, nowMs) : "尚无主机采样") };
}

/** The server's name, else its host; its operating system, else its host. */
export function hostTitles(server: unknown): { name: string; system: string } {
  const s = isRecord(server) ? server : {};
  const host = text(s.host);
  const os = isRecord(s.facts) ? text(s.facts.os) : "";
  return { name: text(s.name) || host || text(s.id), system: os || host };
}
