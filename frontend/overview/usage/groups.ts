import { barBase, type BarWindow } from "./bar-labels";
import { sumValues } from "./usage-text";
import { isRecord } from "../../core/types/loose";

// The usage breakdown as the board draws it: one group per project, summed over its sources.

export interface UsageSource {
  project: string;
  metric: string;
  label: string;
  /** One value per bar, null where nothing was counted. */
  values: (number | null)[];
}

export interface Breakdown extends BarWindow {
  /** Seconds; absent when the server sent none. */
  updatedAt?: number;
  sources: UsageSource[];
  /** Number of bars. */
  bars: number;
}

export interface UsageGroup {
  id: string;
  name: string;
  color: string;
  sources: UsageSource[];
  values: (number | null)[];
  total: number | null;
}

const finite = (v: unknown): number | undefined => (typeof v === "number" && Number.isFinite(v) ? v : undefined);
const str = (v: unknown): string => (typeof v === "string" ? v : "");

/**
 * The breakdown of a widget's data, or null when it cannot be drawn (no window, no usable step).
 * Every source gets exactly one value per bar: longer lists are cut, shorter ones padded with
 * null, and anything that is not a finite number counts as null.
 */
export function readBreakdown(raw: unknown): Breakdown | null {
  if (!isRecord(raw)) return null;
  const from = finite(raw.from);
  const to = finite(raw.to);
  const step = finite(raw.step);
  if (from === undefined || to === undefined || step === undefined || step <= 0 || to < from) return null;
  const window = { from, to, step };
  const inWindow = Math.floor((to - barBase(window)) / step) + 1;
  const listed = Array.isArray(raw.sources) ? raw.sources.filter(isRecord) : [];
  const longest = listed.reduce((m, s) => Math.max(m, Array.isArray(s.values) ? s.values.length : 0), 0);
  const bars = Math.min(longest, inWindow);
  const sources = listed.flatMap((s): UsageSource[] => {
    const project = str(s.project);
    if (!project) return [];
    const values = Array.isArray(s.values) ? s.values : [];
    return [
      {
        project,
        metric: str(s.metric),
        label: str(s.label),
        values: Array.from({ length: bars }, (_, i) => finite(values[i]) ?? null),
      },
    ];
  });
  return { ...window, updatedAt: finite(raw.updatedAt), sources, bars };
}

/** The n-th group made (from 0): the ten stack colours, then hues spread by the golden angle. */
export function groupColor(n: number): string {
  if (n < 10) return `var(--stack-${n + 1})`;
  return `hsl(${(n * 137.5) % 360}, 60%, 56%)`;
}

const rankTotal = (g: UsageGroup) => g.total ?? -1;

/**
 * One group per project in the order the sources first name it; each group's colour comes from
 * that order, so a project keeps its colour however the ranking sorts. The result is ordered by
 * total, largest first (a group without values counting as −1), ties in creation order.
 */
export function buildGroups(breakdown: Breakdown, names: ReadonlyMap<string, string>): UsageGroup[] {
  const byId = new Map<string, UsageSource[]>();
  for (const source of breakdown.sources) {
    const list = byId.get(source.project);
    if (list) list.push(source);
    else byId.set(source.project, [source]);
  }
  const groups = [...byId].map(([id, sources], n): UsageGroup => {
    const values = Array.from({ length: breakdown.bars }, (_, i) => sumValues(sources.map((s) => s.values[i])));
    return {
      id,
      name: names.get(id) || sources[0].label || id,
      color: groupColor(n),
      sources,
      values,
      total: sumValues(values),
    };
  });
  return groups.sort((a, b) => rankTotal(b) - rankTotal(a));
}

/** Groups ordered by their value in one bar, largest first, groups without a value there last. */
export function groupsByBar(groups: readonly UsageGroup[], bar: number): UsageGroup[] {
  const at = (g: UsageGroup) => g.values[bar] ?? null;
  return [...groups].sort((a, b) => {
    const va = at(a);
    const vb = at(b);
    if (va === null || vb === null) return va === null ? (vb === null ? 0 : 1) : -1;
    return vb - va;
  });
}

/** The per-bar sums over all groups (null where no group has a value). */
export function barTotals(groups: readonly UsageGroup[], bars: number): (number | null)[] {
  return Array.from({ length: bars }, (_, i) => sumValues(groups.map((g) => g.values[i])));
}
