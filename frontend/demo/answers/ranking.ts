import type { Point } from "../../core/types/metric";
import type { RankingData, RankingRow, Widget } from "../../core/types/widget";
import { rangeHours } from "../clock";
import { aggregate } from "../series-math";
import type { DemoState } from "../state";

function text(value: unknown): string | undefined {
  return typeof value === "string" ? value : typeof value === "number" ? String(value) : undefined;
}

/**
 * Rows from the named collector's latest `data` array (only finite values ≥ 0) and one row per
 * metric of `series` aggregated over the range; sources without enough data count as missing.
 */
export function rankingData(state: DemoState, widget: Widget, now: number, range: string): RankingData {
  const config = widget.config;
  const rows: RankingRow[] = [];
  let missing = 0;
  if (typeof config.collector_id === "string" && config.collector_id) {
    const collector = state.collectors.find((c) => c.id === config.collector_id);
    const records = Array.isArray(collector?.lastData) ? collector.lastData : [];
    const labelKey = text(config.labelKey) || "label";
    const detailKey = text(config.detailKey) || "detail";
    const valueKey = text(config.valueKey) || "value";
    for (const record of records) {
      if (!record || typeof record !== "object") continue;
      const value = (record as Record<string, unknown>)[valueKey];
      if (typeof value !== "number" || !Number.isFinite(value) || value < 0) continue;
      const row: RankingRow = { label: text((record as Record<string, unknown>)[labelKey]) ?? "", value, share: 0 };
      const detail = text((record as Record<string, unknown>)[detailKey]);
      if (detail !== undefined) row.detail = detail;
      rows.push(row);
    }
  }
  const from = now - rangeHours(range) * 3600;
  for (const entry of Array.isArray(config.series) ? config.series : []) {
    if (!entry || typeof entry.metric !== "string") continue;
    const points: readonly Point[] = state.metrics.points(widget.projectId, entry.metric);
    const value = aggregate(
      points.filter((p) => p.t > from && p.t <= now).map((p) => p.v),
      typeof config.agg === "string" ? config.agg : "last",
    );
    if (value === null) missing++;
    else rows.push({ label: entry.label || entry.metric, value, share: 0 });
  }
  const total = Math.round(rows.reduce((sum, row) => sum + row.value, 0) * 100) / 100;
  rows.sort((a, b) => b.value - a.value);
  for (const row of rows) row.share = total > 0 ? (row.value / total) * 100 : 0;
  return { rows, total, missing, count: rows.length, range };
}
