import type { BarLine } from "./bar-geometry";
import type { UsageGroup } from "./groups";
import { totalLine, type CounterSeries, type LineWindow, type UsagePoint } from "./total-line";
import { isRecord } from "../../core/types/loose";

// The usage series of the widget's data, read defensively, and the lines the board draws of them.

export interface UsageSeries extends CounterSeries {
  project: string;
  label: string;
  color?: string;
  points: UsagePoint[];
}

const text = (v: unknown) => (typeof v === "string" ? v : "");

export function readSeries(raw: unknown): UsageSeries[] {
  if (!Array.isArray(raw)) return [];
  return raw.filter(isRecord).map((s) => ({
    project: text(s.project),
    label: text(s.label),
    counter: text(s.counter) || undefined,
    color: text(s.color) || undefined,
    points: (Array.isArray(s.points) ? s.points : []).flatMap((p: unknown): UsagePoint[] =>
      isRecord(p) && typeof p.t === "number" && typeof p.v === "number" && Number.isFinite(p.t) && Number.isFinite(p.v) ? [{ t: p.t, v: p.v }] : [],
    ),
  }));
}

const PROJECT_PALETTE = ["--s1", "--s2", "--s3", "--s4", "--s5", "--s6", "--s7", "--s8", "--stack-8", "--stack-9"].map((v) => `var(${v})`);

/** The colour of project line i without its own colour in the "projects" layout. */
export function projectLineColor(i: number): string {
  return PROJECT_PALETTE[i] ?? `hsl(${(i * 137.5) % 360}, 65%, 55%)`;
}

/**
 * One line per project that has series, in the order the series first name it. Colour: a series'
 * own colour, else the group's ("projectOverlay") or the palette by position ("projects").
 */
export function projectLines(
  series: readonly UsageSeries[],
  groups: readonly UsageGroup[],
  window: LineWindow,
  layout: "projects" | "projectOverlay",
): BarLine[] {
  const byProject = new Map<string, UsageSeries[]>();
  for (const s of series) {
    const list = byProject.get(s.project);
    if (list) list.push(s);
    else byProject.set(s.project, [s]);
  }
  return [...byProject].map(([id, list], i) => {
    const group = groups.find((g) => g.id === id);
    const own = list.find((s) => s.color)?.color;
    const color = own ?? (layout === "projectOverlay" && group ? group.color : projectLineColor(i));
    return {
      id,
      label: group?.name || id,
      color,
      points: totalLine(list, window),
      daily: list.every((s) => s.counter === "daily"),
    };
  });
}

/** Groups recoloured to their project's line, as the project usage view draws them. */
export function colourGroupsByLines(groups: readonly UsageGroup[], lines: readonly BarLine[]): UsageGroup[] {
  return groups.map((g) => {
    const line = lines.find((l) => l.id === g.id);
    return line && line.color !== g.color ? { ...g, color: line.color } : g;
  });
}
