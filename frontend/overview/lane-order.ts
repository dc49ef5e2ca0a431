import type { DialStatus } from "./read-overview";

const RANK: Record<DialStatus, number> = { down: 0, warn: 1, unknown: 2, ok: 3 };

/** Abnormal first: down, warn, unknown, ok, keeping the server's order within a status. */
export function abnormalFirst<T extends { status: DialStatus }>(rows: readonly T[]): T[] {
  return rows
    .map((row, i) => ({ row, i }))
    .sort((a, b) => RANK[a.row.status] - RANK[b.row.status] || a.i - b.i)
    .map((x) => x.row);
}

/** The project count of the lane title: at least two digits. */
export function laneCount(n: number): string {
  return String(n).padStart(2, "0");
}
