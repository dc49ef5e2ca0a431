import { checkRange } from "../../core/query/range";
import type { MetricSource } from "../../core/types/widget";
import type { Loose } from "../../core/types/loose";
import { num, rec, recs, str } from "./read";

// The widget editor's state and what follows from it: the view to save, the edit key that
// tells a current preview from a stale one, when previewing is blocked and when saving is allowed.

export const MAX_SOURCES = 32;
export const HEIGHT_MIN = 80;
export const HEIGHT_MAX = 1200;

/** A metric source in the editor; `key` only keeps its row apart and is never sent. */
export interface EditorSource extends MetricSource {
  key: string;
}

/** What the user edits. `view` keeps every key the widget's view had, known or not. */
export interface EditorDraft {
  title: string;
  unit: string;
  view: Loose;
  sources: EditorSource[];
}

/** The widget the editor opened on, as far as the editor reads it; none for a new chart. */
export interface EditedWidget {
  id?: unknown;
  type?: unknown;
  title?: unknown;
  config?: unknown;
  data?: unknown;
  updatedAt?: unknown;
}

let sourceCount = 0;
export const newSource = (project: string): EditorSource => ({ key: `s${++sourceCount}`, project, metric: "", label: "" });

export const isExisting = (widget: EditedWidget | undefined): boolean => str(widget?.id) !== "";

/** The starting draft: an existing widget's title, unit, view and extra metrics, else one empty source. */
export function initialDraft(widget: EditedWidget | undefined, projectId: string): EditorDraft {
  const config = rec(widget?.config);
  const view: Loose = { ...rec(config.view) };
  // A custom widget may carry its code in the config; the editor saves it as the view's.
  if (widget?.type === "custom" && str(view.code).trim() === "" && str(config.code) !== "") view.code = str(config.code);
  const inputs = recs(view.inputs).map((s) => ({ ...newSource(str(s.project)), metric: str(s.metric), label: str(s.label) }));
  return {
    title: str(widget?.title),
    unit: str(config.unit),
    view,
    sources: inputs.length > 0 ? inputs : isExisting(widget) ? [] : [newSource(projectId)],
  };
}

const plain = (sources: readonly EditorSource[]): MetricSource[] => sources.map(({ project, metric, label }) => ({ project, metric, label }));

export interface Derived {
  code: string;
  miniCode: string;
  /** The view as it is saved: trimmed code fields, extra metrics only where they belong. */
  viewToSave: Loose;
  /** The view sent for a preview: the one to save with the editor's sources as its inputs. */
  previewView: Loose;
  /** Changes whenever anything that a preview shows changes. */
  editKey: string;
  /** Neither preview nor save is possible. */
  blocked: boolean;
}

// The code texts are joined on rather than serialised: a long code is then not escaped again at
// every keystroke. The length before the code keeps the two texts apart.
function editKeyOf(viewToSave: Loose, sources: MetricSource[], draft: EditorDraft, code: string, miniCode: string): string {
  const rest = { ...viewToSave };
  delete rest.code;
  delete rest.miniCode;
  return JSON.stringify([rest, sources, draft.unit, draft.title]) + `\n${code.length}:` + code + miniCode;
}

export function derive(draft: EditorDraft, existing: boolean): Derived {
  const code = str(draft.view.code).trim();
  const miniCode = str(draft.view.miniCode).trim();
  const viewToSave: Loose = { ...draft.view };
  delete viewToSave.code;
  delete viewToSave.miniCode;
  delete viewToSave.inputs;
  if (code) viewToSave.code = code;
  if (miniCode) viewToSave.miniCode = miniCode;
  const sources = plain(draft.sources);
  if (existing && sources.length > 0) viewToSave.inputs = sources;
  const blocked =
    (existing && sources.length > 0 && !code && !miniCode) ||
    (!existing && sources.length === 0) ||
    sources.some((s) => !s.project || !s.metric) ||
    (!existing && draft.title.trim() === "");
  return {
    code,
    miniCode,
    viewToSave,
    previewView: { ...viewToSave, inputs: sources },
    editKey: editKeyOf(viewToSave, sources, draft, code, miniCode),
    blocked,
  };
}

/** A finished preview: its data and the edit key and texts it was made for. */
export interface PreviewSnapshot {
  data: unknown;
  code: string;
  miniCode: string;
  key: string;
  title: string;
  unit: string;
  height?: number;
  /** The view to save when the preview was made. */
  view: Loose;
}

/** A sandbox's report: undefined while it runs, "" for success, else the error. */
export type RunResult = string | undefined;

export interface SaveGate {
  busy: boolean;
  derived: Derived;
  title: string;
  preview: PreviewSnapshot | null;
  mainResult: RunResult;
  homeResult: RunResult;
}

/** Code (or home-card code) saves only after a current preview in which it ran without error. */
export function canSave({ busy, derived, title, preview, mainResult, homeResult }: SaveGate): boolean {
  if (busy || derived.blocked || title.trim() === "") return false;
  if (!derived.code && !derived.miniCode) return true;
  if (!preview || preview.key !== derived.editKey) return false;
  return mainResult === "" && (!derived.miniCode || homeResult === "");
}

/** The preview's range: the data's, else the configuration's, as a known range key. */
export function previewRange(widget: EditedWidget | undefined): string {
  const dataRange = str(rec(widget?.data).range);
  return checkRange(dataRange || str(rec(widget?.config).range));
}

/** The view's content height, when it is a positive number. */
export const viewHeight = (view: Loose): number | undefined => {
  const h = num(view.height);
  return h !== undefined && h > 0 ? h : undefined;
};

/** The typed content height: empty or zero removes it; leaving the field clamps it to 80..1200. */
export function heightFromInput(input: string, clamp: boolean): number | undefined {
  const n = Number(input);
  if (input.trim() === "" || !Number.isFinite(n) || n <= 0) return undefined;
  const whole = Math.round(n);
  return clamp ? Math.min(HEIGHT_MAX, Math.max(HEIGHT_MIN, whole)) : whole;
}

/** The view with one key set, or removed when the value is undefined. */
export function withViewKey(view: Loose, key: string, value: unknown): Loose {
  const next = { ...view };
  if (value === undefined) delete next[key];
  else next[key] = value;
  return next;
}

/** The first error worth showing: the request's, the main code's, the home card's. */
export const errorLine = (request: string, main: RunResult, home: RunResult): string => request || main || home || "";

const LIST_CAP = 4;
const DUMP_CAP = 4800;

function cut(value: unknown, depth: number): unknown {
  if (depth > 64) return "…";
  if (Array.isArray(value)) return value.slice(0, LIST_CAP).map((v) => cut(v, depth + 1));
  if (value !== null && typeof value === "object") return Object.fromEntries(Object.entries(value).map(([k, v]) => [k, cut(v, depth + 1)]));
  return value;
}

/** The data shown under "可用数据和内置组件": lists cut to 4 entries, the text to 4800 characters. */
export function dataDump(data: unknown): string {
  let text: string | undefined;
  try {
    text = JSON.stringify(cut(data ?? {}, 0), null, 2);
  } catch {
    text = undefined;
  }
  return (text ?? "{}").slice(0, DUMP_CAP);
}

/** The first entry of a metric choice and the entries: the current metric, then the project's names. */
export function metricChoices(current: string, names: readonly string[] | undefined, state: "loading" | "error" | "ready") {
  const first = state === "loading" ? "读取中…" : state === "error" ? "读取失败" : "选择采集指标";
  const entries = [...new Set([current, ...(names ?? [])])].filter((n) => n !== "");
  return { first, entries };
}

/** "自适应" and 1..max, each as "n / max 格". */
export function spanChoices(max: number): { value: string; label: string }[] {
  return [{ value: "", label: "自适应" }, ...Array.from({ length: max }, (_, i) => ({ value: String(i + 1), label: `${i + 1} / ${max} 格` }))];
}

/** The main code runs at two widths: an error of either is the result; success needs both. */
export function combineResults(desktop: RunResult, phone: RunResult): RunResult {
  if (desktop) return desktop;
  if (phone) return phone;
  return desktop === "" && phone === "" ? "" : undefined;
}
