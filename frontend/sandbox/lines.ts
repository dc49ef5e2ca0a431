// The chart lines a widget's code gets as ctx.lines, read from the widget's data. The data came
// from a server: anything that is not the expected shape is left out, never thrown on.

export interface Point {
  t: number;
  v: number;
}

/** One chart line; other fields of the data's entry (colour, kind, counter, …) stay on it. */
export interface Line {
  label: string;
  metric: string;
  points: Point[];
  counter?: string;
  [key: string]: unknown;
}

export type Data = Record<string, unknown>;

export function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

const finite = (value: unknown): value is number => typeof value === "number" && Number.isFinite(value);

/** The points of a list that have a finite `t` and `v`. */
export function cleanPoints(value: unknown): Point[] {
  if (!Array.isArray(value)) return [];
  const out: Point[] = [];
  for (const p of value) {
    if (isRecord(p) && finite(p.t) && finite(p.v)) out.push({ t: p.t, v: p.v });
  }
  return out;
}

const text = (value: unknown): string => (typeof value === "string" ? value : typeof value === "number" ? String(value) : "");

function lineFromEntry(entry: unknown): Line | null {
  if (!isRecord(entry)) return null;
  const metric = text(entry.metric);
  return { ...entry, label: text(entry.label) || metric, metric, points: cleanPoints(entry.points) };
}

/**
 * The first rule that applies: a non-empty `inputs` list; a `series` list; a `series` object
 * (one line per key); a `spark` list (one line labelled with the title); else none.
 */
export function buildLines(data: Data, title: string): Line[] {
  const entries = (list: unknown[]) => list.map(lineFromEntry).filter((l): l is Line => l !== null);
  if (Array.isArray(data.inputs) && data.inputs.length > 0) return entries(data.inputs);
  if (Array.isArray(data.series)) return entries(data.series);
  if (isRecord(data.series)) {
    return Object.entries(data.series).map(([key, points]) => ({ label: key, metric: key, points: cleanPoints(points) }));
  }
  if (Array.isArray(data.spark)) return [{ label: title, metric: "", points: cleanPoints(data.spark) }];
  return [];
}

/** The data's `metrics` entry of that name, else the value of the last point of that metric's line. */
export function metricValue(data: Data, lines: Line[], name: string): unknown {
  if (isRecord(data.metrics) && Object.hasOwn(data.metrics, name) && data.metrics[name] !== undefined) return data.metrics[name];
  const points = lines.find((l) => l.metric === name)?.points;
  return points && points.length > 0 ? points[points.length - 1].v : undefined;
}

/** The data's `series` entry of that name, else the points of that metric's line, else none. */
export function seriesPoints(data: Data, lines: Line[], name: string): unknown {
  if (isRecord(data.series) && Object.hasOwn(data.series, name) && data.series[name] !== undefined) return data.series[name];
  return lines.find((l) => l.metric === name)?.points ?? [];
}
