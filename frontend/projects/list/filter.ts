import type { Status } from "../../core/types/status";
import type { LaneRow } from "./lane-row";

// Filtering and ordering of the projects page.

/** Abnormal first: down, then warn, then unknown, then ok. */
export const STATUS_RANK: Readonly<Record<Status, number>> = { down: 0, warn: 1, unknown: 2, ok: 3 };

export interface ProjectFilter {
  /** The search box as typed. */
  query: string;
  /** Empty for every status. */
  status: Status | "";
  abnormalFirst: boolean;
}

/** Name, description and every tag joined by single blanks, lower-cased. */
export function searchText(row: Pick<LaneRow, "name" | "description" | "tags">): string {
  return [row.name, row.description, ...row.tags].join(" ").toLowerCase();
}

/**
 * The rows to show, in server order: those of the chosen status whose search text contains the
 * trimmed, lower-cased query (an empty query keeps all). Abnormal first sorts them by status rank;
 * the sort is stable, so rows of one rank keep server order.
 */
export function filterProjects<R extends Pick<LaneRow, "name" | "description" | "tags" | "status">>(rows: readonly R[], filter: ProjectFilter): R[] {
  const needle = filter.query.trim().toLowerCase();
  const kept = rows.filter((row) => (filter.status === "" || row.status === filter.status) && (needle === "" || searchText(row).includes(needle)));
  return filter.abnormalFirst ? kept.sort((a, b) => STATUS_RANK[a.status] - STATUS_RANK[b.status]) : kept;
}
