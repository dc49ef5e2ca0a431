import type { DialStatus } from "./read-overview";

// The project overview dial: 60 ticks coloured by the projects in server order.

export const TICKS = 60;

export const STATUS_COLORS: Record<DialStatus, string> = {
  ok: "var(--ok)",
  warn: "var(--warn)",
  down: "var(--down)",
  unknown: "var(--unknown)",
};

/**
 * The status of each tick: tick k shows project floor(k × n / 60). With more than 60 projects that
 * would skip some, so every project that is not ok keeps a tick (as many as fit), the rest of the
 * ticks go to ok projects spread evenly, all in server order. No projects: no statuses.
 */
export function dialTicks(statuses: readonly DialStatus[]): DialStatus[] {
  const n = statuses.length;
  if (n === 0) return [];
  if (n <= TICKS) return Array.from({ length: TICKS }, (_, k) => statuses[Math.floor((k * n) / TICKS)]);
  const abnormal = statuses.flatMap((s, i) => (s === "ok" ? [] : [i]));
  const ok = statuses.flatMap((s, i) => (s === "ok" ? [i] : []));
  if (abnormal.length >= TICKS) return Array.from({ length: TICKS }, (_, k) => statuses[abnormal[Math.floor((k * abnormal.length) / TICKS)]]);
  const room = TICKS - abnormal.length;
  const kept = Array.from({ length: room }, (_, j) => ok[Math.floor((j * ok.length) / room)]);
  return [...abnormal, ...kept].sort((a, b) => a - b).map((i) => statuses[i]);
}

/** ok, warn and down always; unknown only when some project has it. */
export function shownStatuses(statuses: readonly DialStatus[], unknownCount: number | undefined): DialStatus[] {
  const unknown = statuses.includes("unknown") || (unknownCount ?? 0) > 0;
  return unknown ? ["ok", "warn", "down", "unknown"] : ["ok", "warn", "down"];
}
