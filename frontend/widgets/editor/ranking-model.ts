import type { Loose } from "../../core/types/loose";
import { num, rec, recs, str } from "./read";

// The ranking editor: its draft, the limit rule, the naming of a row after its collector's
// server, the choices it offers and the configuration it saves.

export const LIMIT_DEFAULT = 8;
export const LIMIT_MAX = 200;

export type RankingMode = "metric" | "collector";

export interface RankingRowDraft {
  key: string;
  metric: string;
  label: string;
}

export interface RankingDraft {
  title: string;
  labelTitle: string;
  valueTitle: string;
  unit: string;
  range: string;
  agg: string;
  /** The field's text; it becomes a whole number when the field is left and when saved. */
  limit: string;
  mode: RankingMode;
  rows: RankingRowDraft[];
  collectorId: string;
  labelKey: string;
  valueKey: string;
  detailKey: string;
  /** Keys of the configuration the editor does not show, kept as they were. */
  rest: Loose;
}

let rowCount = 0;
export const newRow = (metric = "", label = ""): RankingRowDraft => ({ key: `r${++rowCount}`, metric, label });

/**
 * The limit as saved: the whole number clamped to 1..200; zero, an empty field or anything that is
 * not a number means the default 8.
 */
export function clampLimit(value: unknown): number {
  const n = typeof value === "number" ? value : typeof value === "string" && value.trim() !== "" ? Number(value) : NaN;
  if (!Number.isFinite(n) || n === 0) return LIMIT_DEFAULT;
  return Math.min(LIMIT_MAX, Math.max(1, Math.trunc(n)));
}

const SHOWN = new Set(["labelTitle", "valueTitle", "unit", "range", "agg", "limit", "series", "collector_id", "labelKey", "valueKey", "detailKey"]);

/** An existing ranking's configuration as it is, else the defaults of a new one. */
export function initialRanking(widget: { id?: unknown; title?: unknown; config?: unknown } | undefined): RankingDraft {
  const existing = str(widget?.id) !== "";
  const c = rec(widget?.config);
  const rows = recs(c.series).map((s) => newRow(str(s.metric), str(s.label)));
  const limit = num(c.limit);
  return {
    title: str(widget?.title) || "服务器访问排行",
    labelTitle: existing ? str(c.labelTitle) : "服务器",
    valueTitle: existing ? str(c.valueTitle) : "访问次数",
    unit: existing ? str(c.unit) : "次",
    range: str(c.range) || "24h",
    agg: str(c.agg) || "last",
    limit: String(limit === undefined ? LIMIT_DEFAULT : clampLimit(limit)),
    mode: str(c.collector_id) ? "collector" : "metric",
    rows: rows.length > 0 ? rows : [newRow()],
    collectorId: str(c.collector_id),
    labelKey: str(c.labelKey),
    valueKey: str(c.valueKey),
    detailKey: str(c.detailKey),
    rest: Object.fromEntries(Object.entries(c).filter(([key]) => !SHOWN.has(key))),
  };
}

/** The configuration to save: `series` in metric mode, `collector_id` and its field names in collector mode. */
export function rankingConfig(d: RankingDraft): Loose {
  const config: Loose = { ...d.rest, labelTitle: d.labelTitle, valueTitle: d.valueTitle, unit: d.unit, range: d.range, agg: d.agg, limit: clampLimit(d.limit) };
  if (d.mode === "collector") {
    config.collector_id = d.collectorId;
    for (const key of ["labelKey", "valueKey", "detailKey"] as const) if (d[key].trim()) config[key] = d[key].trim();
  } else {
    config.series = d.rows.map(({ metric, label }) => ({ metric, label }));
  }
  return config;
}

export function canSaveRanking(d: RankingDraft, busy: boolean): boolean {
  if (busy || d.title.trim() === "") return false;
  if (d.mode === "collector") return d.collectorId !== "";
  return d.rows.length > 0 && d.rows.every((r) => r.metric !== "");
}

/** One more than the largest `order` on the board, at least 1. */
export function nextOrder(board: unknown): number {
  const orders = recs(board).flatMap((w) => (num(w.order) === undefined ? [] : [num(w.order) as number]));
  return Math.max(1, ...orders.map((o) => o + 1));
}

export interface CollectorLike {
  id: string;
  name: string;
  type: string;
  enabled: boolean;
  metricPrefix: string;
  serverId: string;
}

/** The collectors of a project answer, each field only when it has its kind. */
export function readCollectors(value: unknown): CollectorLike[] {
  return recs(value).flatMap((c) => {
    const id = str(c.id);
    if (!id) return [];
    return [
      { id, name: str(c.name), type: str(c.type), enabled: c.enabled === true, metricPrefix: str(c.metricPrefix), serverId: str(rec(c.config).serverId) },
    ];
  });
}

/**
 * A row's name from its metric: the enabled collector with the longest non-empty prefix that
 * begins the metric names the row after its server, else after itself; else no name.
 */
export function nameForMetric(metric: string, collectors: readonly CollectorLike[], servers: unknown): string {
  let best: CollectorLike | undefined;
  for (const c of collectors) {
    if (!c.enabled || !c.metricPrefix || !metric.startsWith(c.metricPrefix)) continue;
    if (!best || c.metricPrefix.length > best.metricPrefix.length) best = c;
  }
  if (!best) return "";
  const server = best.serverId ? recs(servers).find((s) => str(s.id) === best.serverId) : undefined;
  return str(server?.name) || best.name;
}

/** Detail collectors ("command", "ssh_command") and the chosen one whatever its type. */
export function collectorChoices(collectors: readonly CollectorLike[], chosen: string) {
  const entries = collectors.filter((c) => c.type === "command" || c.type === "ssh_command" || c.id === chosen);
  return { first: entries.length === 0 ? "暂无明细采集器" : "选择采集器", entries };
}

/** The project's metrics, with a row's current metric kept when the project no longer has it. */
export function rowMetricChoices(current: string, names: readonly string[]) {
  const entries = current && !names.includes(current) ? [current, ...names] : [...names];
  return { first: names.length === 0 ? "暂无指标" : "选择指标", entries };
}
