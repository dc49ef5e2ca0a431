// ctx.usage: the usage breakdown of a widget's data grouped by project, their per-bucket total
// and the running trend of the chart lines.

import { isRecord, type Data, type Line, type Point } from "./lines";
import { trendPoints } from "./trend";

export interface UsageGroup {
  project: string;
  label: string;
  points: Point[];
}

export interface Usage {
  groups: UsageGroup[];
  total?: { label: string; points: Point[] };
  trend?: { label: string; points: Point[] };
}

const EMPTY: Usage = { groups: [] };

const finite = (value: unknown): value is number => typeof value === "number" && Number.isFinite(value);
const text = (value: unknown): string => (typeof value === "string" ? value : typeof value === "number" ? String(value) : "");

interface Source {
  project: string;
  label: string;
  values: (number | null)[];
}

function readSources(value: unknown): Source[] {
  if (!Array.isArray(value)) return [];
  return value.filter(isRecord).map((s) => ({
    project: text(s.project),
    label: text(s.label),
    values: Array.isArray(s.values) ? s.values.map((v) => (finite(v) ? v : null)) : [],
  }));
}

/** Per-bucket sums; a bucket stays null when every value in it is null. */
function addBuckets(rows: (number | null)[][]): (number | null)[] {
  const length = Math.max(0, ...rows.map((r) => r.length));
  return Array.from({ length }, (_, i) => {
    let sum: number | null = null;
    for (const row of rows) {
      const v = row[i];
      if (v != null) sum = (sum ?? 0) + v;
    }
    return sum;
  });
}

/** Built only when the data has no non-empty `inputs` list and its breakdown has sources. */
export function buildUsage(data: Data, lines: Line[]): Usage {
  if (Array.isArray(data.inputs) && data.inputs.length > 0) return EMPTY;
  const breakdown = data.breakdown;
  if (!isRecord(breakdown)) return EMPTY;
  const sources = readSources(breakdown.sources);
  if (sources.length === 0) return EMPTY;

  const from = finite(breakdown.from) ? breakdown.from : 0;
  const to = finite(breakdown.to) ? breakdown.to : Infinity;
  const step = finite(breakdown.step) && breakdown.step > 0 ? breakdown.step : 3600;
  const first = step === 86400 ? from : Math.floor(from / step) * step;
  const toPoints = (values: (number | null)[]): Point[] => values.flatMap((v, i) => (v == null ? [] : [{ t: first + i * step, v }]));

  const byProject = new Map<string, Source[]>();
  for (const source of sources) {
    const group = byProject.get(source.project);
    if (group) group.push(source);
    else byProject.set(source.project, [source]);
  }
  const groups = [...byProject].map(([project, members]) => {
    const values = addBuckets(members.map((m) => m.values));
    const present = values.filter((v): v is number => v != null);
    return { project, label: members[0].label, values, total: present.length ? present.reduce((a, b) => a + b, 0) : null };
  });
  // Array.prototype.sort is stable: equal totals keep their order of first appearance.
  groups.sort((a, b) => (b.total ?? -1) - (a.total ?? -1));

  const minutes = finite(data.usageBucketMinutes) ? data.usageBucketMinutes : 0;
  return {
    groups: groups.map((g) => ({ project: g.project, label: g.label, points: toPoints(g.values) })),
    total: { label: "合计", points: toPoints(addBuckets(groups.map((g) => g.values))) },
    trend: {
      label: data.usageCurve === "cumulative" ? "累计总量" : "分时合计",
      points: trendPoints(lines, { from, to, bucketMinutes: minutes }),
    },
  };
}
