import { isRecord, type Loose } from "../../core/types/loose";
import type { ChoiceItem } from "./ChoiceGroup";

export interface ProjectParts {
  collectors: ChoiceItem[];
  servers: ChoiceItem[];
  widgets: ChoiceItem[];
  metrics: string[];
}

const WIDGET_TYPES = ["chart", "stat", "gauge"];

const items = (value: unknown, keep: (item: Loose) => boolean = () => true): ChoiceItem[] =>
  Array.isArray(value)
    ? value
        .filter(isRecord)
        .filter((v) => typeof v.id === "string" && v.id !== "" && keep(v))
        .map((v) => ({ id: v.id as string, label: typeof v.name === "string" ? v.name : typeof v.title === "string" ? v.title : "" }))
    : [];

/**
 * What a project answer offers a board: its collectors, servers, the widgets a public card can
 * draw (charts, numbers and gauges of the project's own metrics) and its metric names.
 */
export function projectParts(answer: unknown): ProjectParts {
  const a = isRecord(answer) ? answer : {};
  return {
    collectors: items(a.collectors),
    servers: items(a.servers),
    widgets: items(a.board, (w) => typeof w.type === "string" && WIDGET_TYPES.includes(w.type) && !(isRecord(w.config) && w.config.sources !== undefined)),
    metrics: Array.isArray(a.metrics) ? [...new Set(a.metrics.filter((m): m is string => typeof m === "string" && m !== ""))] : [],
  };
}

/** The projects of the overview answer, as {id, name}. */
export function projectChoices(overview: unknown): ChoiceItem[] {
  const list = isRecord(overview) && Array.isArray(overview.projects) ? overview.projects : [];
  return list
    .filter(isRecord)
    .map((s) => (isRecord(s.project) ? s.project : {}))
    .filter((p) => typeof p.id === "string" && p.id !== "")
    .map((p) => ({ id: p.id as string, label: typeof p.name === "string" && p.name ? p.name : (p.id as string) }));
}
