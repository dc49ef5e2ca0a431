import { formatNumber, rangeLabel } from "../../core/format";
import { finite, record, records, text } from "./read";

// The ranking list: the body of a ranking widget, in full or in a compact form.

export const VALUE_KIND_LABELS: Readonly<Record<string, string>> = {
  last: "最新值",
  sum: "区间求和",
  increase: "累计增量",
  avg: "平均值",
  max: "峰值",
};

export function valueKindLabel(agg: unknown): string {
  const key = text(agg) ?? "last";
  return Object.hasOwn(VALUE_KIND_LABELS, key) ? VALUE_KIND_LABELS[key] : key;
}

/** Rows shown before unfolding: a whole number of at least 1; 8 when missing, zero or not a number. */
export function rankingLimit(limit: unknown): number {
  const n = finite(limit);
  if (n === undefined || n === 0) return 8;
  return Math.max(1, Math.trunc(n));
}

/** `decimals` (0..6) when set; else whole numbers bare and others with two decimals. */
export function rankingNumber(value: number | undefined, decimals: unknown): string {
  const d = finite(decimals);
  if (d !== undefined) return formatNumber(value, Math.min(6, Math.max(0, Math.trunc(d))));
  return formatNumber(value, value !== undefined && Number.isInteger(value) ? 0 : 2);
}

export function shareText(share: number | undefined, total: number | undefined): string {
  if (total === undefined || total <= 0 || share === undefined) return "—";
  if (share > 0 && share < 0.1) return "<0.1%";
  return `${share.toFixed(1)}%`;
}

export interface RankingRowView {
  key: string;
  position: number;
  label: string;
  detail?: string;
  value: string;
  /** 0..100, for the share bar. */
  bar: number;
  share: string;
}

export interface RankingView {
  collectorMode: boolean;
  summary: string;
  total: string;
  unit: string;
  labelTitle: string;
  valueTitle: string;
  rows: RankingRowView[];
  /** How many rows show before unfolding. */
  limit: number;
  missingNote?: string;
  countNote?: string;
  emptyText: string;
}

export function rankingView(config: unknown, data: unknown, compact: boolean): RankingView {
  const c = record(config);
  const d = record(data);
  const collectorMode = text(c.collector_id) !== undefined;
  const total = finite(d.total);
  const all = records(d.rows);
  const missing = finite(d.missing);
  const count = finite(d.count);
  return {
    collectorMode,
    summary: collectorMode ? "最新采集" : `近 ${rangeLabel(text(d.range) ?? text(c.range))} · ${valueKindLabel(c.agg)}`,
    total: rankingNumber(total, c.decimals),
    unit: text(c.unit) ?? "",
    labelTitle: text(c.labelTitle) ?? "名称",
    valueTitle: text(c.valueTitle) ?? "数值",
    rows: all.map((row, i) => {
      const share = finite(row.share);
      return {
        key: String(i),
        position: i + 1,
        label: text(row.label) ?? "",
        detail: text(row.detail),
        value: rankingNumber(finite(row.value), c.decimals),
        bar: share === undefined ? 0 : Math.min(100, Math.max(0, share)),
        share: shareText(share, total),
      };
    }),
    limit: compact ? 3 : rankingLimit(c.limit),
    missingNote: missing !== undefined && missing > 0 ? `${formatNumber(missing)} 项数据不足，未计入合计` : undefined,
    countNote: count !== undefined && count > all.length ? `仅显示前 ${all.length} 项，占比按全部 ${formatNumber(count)} 项计算` : undefined,
    emptyText: collectorMode ? "暂无有效明细，请检查采集器数据和字段名" : "暂无有效数据，请检查指标和采样时间",
  };
}
