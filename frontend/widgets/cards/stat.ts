import { changeBadge, formatNumber, rangeLabel, thresholdColor, timeAgo, type ChangeBadge } from "../../core/format";
import { finite, points, record, text, time, type TimePoint } from "./read";

// What a stat card shows: the value in its threshold colour, the change badge, one hint line,
// the coverage of its sources and the sparkline.

export interface StatView {
  value: string;
  color?: string;
  unit: string;
  badge: ChangeBadge | null;
  hint: string;
  /** "已采集 3/5 个来源" when fewer sources answered than expected. */
  coverage?: string;
  /** Absent when the configuration turns the sparkline off. */
  spark?: TimePoint[];
}

/** `hint` when set; else the range of a non-"last" aggregation; else when it was taken; else nothing. */
export function statHint(config: unknown, data: unknown, nowMs = Date.now()): string {
  const c = record(config);
  const d = record(data);
  const hint = text(c.hint);
  if (hint) return hint;
  const agg = text(c.agg);
  if (agg && agg !== "last") return "近 " + rangeLabel(text(d.range) ?? text(c.range));
  const at = time(d.at);
  return at === undefined ? "" : timeAgo(at, nowMs);
}

export function statView(config: unknown, data: unknown, nowMs = Date.now()): StatView {
  const c = record(config);
  const d = record(data);
  const value = finite(d.value);
  const available = finite(d.available);
  const expected = finite(d.expected);
  return {
    value: formatNumber(value, finite(c.decimals)),
    color: thresholdColor(value, c),
    unit: text(c.unit) ?? "",
    badge: changeBadge(value, finite(d.previous), c.invert === true),
    hint: statHint(c, d, nowMs),
    coverage:
      available !== undefined && expected !== undefined && expected > available
        ? `已采集 ${formatNumber(available)}/${formatNumber(expected)} 个来源`
        : undefined,
    spark: c.sparkline === false ? undefined : points(d.spark),
  };
}
