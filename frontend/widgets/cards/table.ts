import { formatNumber } from "../../core/format";
import { record, records, text } from "./read";

// The table card: columns from the configuration or the first row, at most 50 rows, every cell
// as text. A cell may hold anything a server sends; objects become their JSON text, never children.

export const TABLE_ROWS = 50;

export interface TableColumn {
  key: string;
  label: string;
}

export interface TableCell {
  text: string;
  numeric: boolean;
}

export interface TableView {
  columns: TableColumn[];
  rows: TableCell[][];
}

export function tableColumns(config: unknown, firstRow: Record<string, unknown> | undefined): TableColumn[] {
  const configured = records(record(config).columns).flatMap((c) => {
    const key = text(c.key);
    return key ? [{ key, label: text(c.label) ?? key }] : [];
  });
  if (configured.length > 0) return configured;
  return Object.keys(firstRow ?? {}).map((key) => ({ key, label: key }));
}

export function cellText(value: unknown): TableCell {
  if (typeof value === "number") return { text: Number.isFinite(value) ? formatNumber(value) : "", numeric: true };
  if (typeof value === "string") return { text: value, numeric: false };
  if (typeof value === "boolean" || typeof value === "bigint") return { text: String(value), numeric: false };
  if (value === null || typeof value !== "object") return { text: "", numeric: false };
  try {
    return { text: JSON.stringify(value), numeric: false };
  } catch {
    return { text: "", numeric: false };
  }
}

/** `rows` must be a list (else the table is empty); a row that is not an object has empty cells. */
export function tableView(config: unknown, data: unknown): TableView {
  const all = record(data).rows;
  const list = Array.isArray(all) ? all.slice(0, TABLE_ROWS) : [];
  const columns = tableColumns(config, list.length > 0 ? record(list[0]) : undefined);
  return {
    columns,
    rows: list.map((row) => {
      const r = record(row);
      return columns.map((c) => cellText(Object.hasOwn(r, c.key) ? r[c.key] : undefined));
    }),
  };
}
