import { changeBadge, formatNumber, progressCounts, thresholdColor, type ChangeBadge } from "../../core/format";
import { gaugeState } from "../../widgets/cards";
import { finite, points, record, records, text, type Point } from "./read";

// What the mini metric of a project lane shows for a pinned widget: a value line, a second line
// and the sparkline points, by widget type.

export type SecondLine =
  | { kind: "badge"; badge: ChangeBadge }
  | { kind: "bar"; percent: number; color: string }
  | { kind: "progress"; failed: number; running: number }
  | { kind: "text"; text: string }
  | { kind: "lamps"; statuses: string[] };

export interface MiniValue {
  kind: "value";
  title: string;
  value: string;
  /** A CSS colour for the value; none for the normal text colour. */
  color?: string;
  /** Small text after the value: the unit, or "/ total". */
  after: string;
  second: SecondLine | null;
  spark: Point[];
}

export interface MiniCode {
  kind: "code";
  title: string;
  code: string;
  data: Record<string, unknown>;
  unit: string;
}

export type MiniView = MiniValue | MiniCode;

const GAUGE_TONE_COLORS = { down: "var(--down)", warn: "var(--warn)", ok: undefined, missing: undefined } as const;

function valueLine(type: string, config: Record<string, unknown>, data: Record<string, unknown>): Omit<MiniValue, "kind" | "title" | "spark"> {
  const unit = text(config.unit);
  switch (type) {
    case "stat": {
      const value = finite(data.value);
      const badge = changeBadge(value, finite(data.previous), config.invert === true);
      return {
        value: formatNumber(value, finite(config.decimals)),
        color: thresholdColor(value, config),
        after: unit,
        second: badge ? { kind: "badge", badge } : null,
      };
    }
    case "gauge": {
      // The card gauge's arithmetic: limits reached at or above them, a maximum of 0 counts as 100.
      const g = gaugeState({ value: data.value, max: config.max, warn: config.warn, crit: config.crit, decimals: config.decimals });
      const color = GAUGE_TONE_COLORS[g.tone];
      return {
        value: g.text,
        color,
        after: unit || "%",
        second: { kind: "bar", percent: g.fraction * 100, color: color ?? "var(--ok)" },
      };
    }
    case "progress": {
      const c = progressCounts(data);
      return {
        value: formatNumber(c.success),
        after: "/ " + formatNumber(c.total),
        second: { kind: "progress", failed: c.failed, running: c.running },
      };
    }
    case "ranking": {
      const first = records(data.rows)[0];
      return {
        value: formatNumber(finite(data.total)),
        after: unit,
        second: { kind: "text", text: first ? "第一名 · " + text(first.label) : "暂无数据" },
      };
    }
    case "chart": {
      const line = points(record(records(data.series)[0]).points);
      return { value: formatNumber(line.at(-1)?.v, finite(config.decimals)), after: unit, second: null };
    }
    case "status": {
      const statuses = records(data.items).map((item) => text(item.status) || "unknown");
      return {
        value: formatNumber(statuses.filter((s) => s === "ok").length),
        after: `/ ${formatNumber(statuses.length)} 正常`,
        second: { kind: "lamps", statuses },
      };
    }
    default:
      return { value: "—", after: "", second: null };
  }
}

/** The mini view of one pinned widget record (unchecked). */
export function miniView(widget: unknown): MiniView {
  const w = record(widget);
  const config = record(w.config);
  const data = record(w.data);
  const title = text(w.title);
  const code = text(record(config.view).miniCode);
  if (code.trim() !== "") return { kind: "code", title, code, data, unit: text(config.unit) };
  const type = text(w.type);
  const spark = type === "chart" ? points(record(records(data.series)[0]).points) : points(data.spark);
  const line = valueLine(type, config, data);
  // With points, the sparkline stands under the value; the second line follows it only from two
  // points on (a single point shows the sparkline's own "first sample" note instead).
  const second = spark.length === 0 || spark.length >= 2 ? line.second : null;
  return { kind: "value", title, spark, ...line, second };
}

/** The colours of the mini metrics of a lane, in turn. */
export const MINI_COLORS: readonly string[] = ["var(--s1)", "var(--s2)", "var(--s3)"];
export const miniColor = (index: number) => MINI_COLORS[index % MINI_COLORS.length];
