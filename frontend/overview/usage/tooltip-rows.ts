import type { UsageGroup } from "./groups";

// What the bar tooltip and the ranking list show of the groups.

export interface TipRow {
  id: string;
  name: string;
  color: string;
  value: number;
}

export interface BarTip {
  top: TipRow[];
  /** The projects beyond the top three that have a value, and their sum. */
  others?: { count: number; sum: number };
}

/** The three largest values above 0 in a bar, and the count and sum of the rest above 0. */
export function barTip(groups: readonly UsageGroup[], bar: number): BarTip {
  const rows = groups
    .flatMap((g): TipRow[] => {
      const value = g.values[bar];
      return value != null && value > 0 ? [{ id: g.id, name: g.name, color: g.color, value }] : [];
    })
    .sort((a, b) => b.value - a.value);
  const rest = rows.slice(3);
  return {
    top: rows.slice(0, 3),
    others: rest.length ? { count: rest.length, sum: rest.reduce((s, r) => s + r.value, 0) } : undefined,
  };
}

/** The rows the ranking shows: the first three, plus the highlighted one when further down; all when expanded. */
export function visibleRanking<T extends { id: string }>(rows: readonly T[], expanded: boolean, highlighted?: string): T[] {
  if (expanded || rows.length <= 3) return [...rows];
  const first = rows.slice(0, 3);
  const extra = highlighted ? rows.slice(3).find((r) => r.id === highlighted) : undefined;
  return extra ? [...first, extra] : first;
}
