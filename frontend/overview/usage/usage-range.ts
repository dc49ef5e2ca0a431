import { checkRange, rangeHours, type RangeKey } from "../../core/format";

// The range buttons of the usage board and what a range read returns.

const BOARD_RANGES: readonly RangeKey[] = ["1h", "6h", "24h", "7d", "30d"];

export interface RangeButton {
  key: RangeKey;
  /** The key with "d" written " 天": "7 天". */
  label: string;
}

/** The five ranges, plus the widget's own range at its place by hours when it is another one. */
export function rangeButtons(own: RangeKey): RangeButton[] {
  const keys = BOARD_RANGES.includes(own) ? [...BOARD_RANGES] : [...BOARD_RANGES, own];
  return keys.sort((a, b) => rangeHours(a) - rangeHours(b)).map((key) => ({ key, label: key.endsWith("d") ? key.slice(0, -1) + " 天" : key }));
}

/** The widget's own range: its `config.range`, checked. */
export function ownRange(config: unknown): RangeKey {
  const range = config && typeof config === "object" ? (config as { range?: unknown }).range : undefined;
  return checkRange(typeof range === "string" ? range : undefined);
}

export const NO_USAGE_FOR_RANGE = "无法获取该时间段的用量";

/**
 * The data of one widget in a board answer (a list of widgets, or an object with `widgets`).
 * A missing widget is a failed read: the period has no usage to show.
 */
export function widgetDataFrom(answer: unknown, id: string): unknown {
  const list = Array.isArray(answer)
    ? answer
    : answer && typeof answer === "object" && Array.isArray((answer as { widgets?: unknown }).widgets)
      ? (answer as { widgets: unknown[] }).widgets
      : [];
  const widget = list.find((w): w is { id: unknown; data?: unknown } => !!w && typeof w === "object" && (w as { id?: unknown }).id === id);
  if (!widget || widget.data === undefined || widget.data === null) throw new Error(NO_USAGE_FOR_RANGE);
  return widget.data;
}
