import type { ResourceDetail, ResourceDetailMetric } from "../../core/types/resource";

/** At most this many metric rows. */
export const MAX_METRIC_ROWS = 16;

export const AGG_LABELS: Readonly<Record<string, string>> = {
  last: "最新",
  max: "最大",
  min: "最小",
  avg: "平均",
  sum: "合计",
  delta: "变化量",
};

/** One editor row; `key` only tells rows apart while editing. */
export interface MetricRow extends ResourceDetailMetric {
  key: number;
}

const text = (v: unknown) => (typeof v === "string" ? v : "");

let nextKey = 1;

export function emptyRow(): MetricRow {
  return { key: nextKey++, metric: "", label: "", unit: "", agg: "last" };
}

/** The editor's start: the detail's title and metrics, mistyped parts dropped. */
export function editorStart(detail: unknown): { title: string; rows: MetricRow[] } {
  const d = typeof detail === "object" && detail !== null ? (detail as Record<string, unknown>) : {};
  const metrics = Array.isArray(d.metrics) ? d.metrics : [];
  const rows = metrics
    .filter((m): m is Record<string, unknown> => typeof m === "object" && m !== null)
    .slice(0, MAX_METRIC_ROWS)
    .map((m) => ({
      key: nextKey++,
      metric: text(m.metric),
      label: text(m.label),
      unit: text(m.unit),
      agg: Object.hasOwn(AGG_LABELS, text(m.agg)) ? text(m.agg) : "last",
    }));
  return { title: text(d.title), rows };
}

export interface MetricOption {
  name: string;
  disabled: boolean;
}

/** The names a row may pick: its own metric first, then the available ones; names other rows use are disabled. */
export function metricOptions(rows: readonly MetricRow[], index: number, available: readonly string[]): MetricOption[] {
  const own = rows[index]?.metric ?? "";
  const taken = new Set(rows.filter((_, i) => i !== index).map((r) => r.metric));
  const names = [...new Set([own, ...available].filter((n) => n !== ""))];
  return names.map((name) => ({ name, disabled: name !== own && taken.has(name) }));
}

/** Saving waits for a metric in every row. */
export function canSave(rows: readonly MetricRow[], saving: boolean): boolean {
  return !saving && rows.every((r) => r.metric !== "");
}

/**
 * The `detail` to save: the title and the rows' metrics; with no rows an empty detail restores the
 * automatic display, but a typed title is kept rather than silently thrown away.
 */
export function detailToSave(title: string, rows: readonly MetricRow[]): ResourceDetail {
  const t = title.trim();
  if (rows.length === 0) return t ? { title: t } : {};
  return { title: t, metrics: rows.map(({ metric, label, unit, agg }) => ({ metric, label, unit, agg })) };
}
