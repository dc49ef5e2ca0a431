import type { Resource } from "../../core/types/resource";
import type { Status } from "../../core/types/status";
import { cleanResources } from "../../widgets/map";
import { count, isRecord, records, text, texts } from "./read";

// A project row of the overview answer arrives unchecked. Every lane reads it through
// `laneRow`, which keeps a fact only when it has the expected kind, so a missing, null or wrongly
// typed field is left out instead of throwing or showing as "undefined".

export interface LaneCollector {
  id: string;
  resourceId: string;
  status: string;
}

export interface LaneActivity {
  /** ISO text or seconds, as the server sent it. */
  at: string | number;
  text: string;
}

export interface LaneRow {
  id: string;
  name: string;
  description: string;
  tags: string[];
  status: Status;
  resources: Resource[];
  collectors: LaneCollector[];
  /** Open alerts; 0 when absent, negative or not a number. */
  openAlerts: number;
  /** Failed tasks of the last 24 hours, counted the same way. */
  failedTasks: number;
  /** The pinned widgets with their data, as sent (each read by the mini metric). */
  pinnedData: Record<string, unknown>[];
  lastActivity: LaneActivity | null;
}

export const STATUSES: readonly Status[] = ["down", "warn", "unknown", "ok"];
const isStatus = (value: unknown): value is Status => STATUSES.includes(value as Status);

function activity(value: unknown): LaneActivity | null {
  if (!isRecord(value)) return null;
  const at = typeof value.at === "number" && Number.isFinite(value.at) ? value.at : text(value.at);
  if (at === "" || at === 0) return null;
  return { at, text: text(value.text) };
}

function read(raw: unknown): LaneRow | null {
  if (!isRecord(raw)) return null;
  const project = isRecord(raw.project) ? raw.project : {};
  const id = text(project.id);
  if (id === "") return null;
  return {
    id,
    name: text(project.name) || id,
    description: text(project.description),
    tags: texts(project.tags),
    status: isStatus(raw.status) ? raw.status : "unknown",
    resources: cleanResources(raw.resources),
    collectors: records(raw.collectors).map((c) => ({ id: text(c.id), resourceId: text(c.resourceId), status: text(c.status) })),
    openAlerts: count(raw.openAlerts),
    failedTasks: count(isRecord(raw.tasks24h) ? raw.tasks24h.failed : undefined),
    pinnedData: records(raw.pinnedData),
    lastActivity: activity(raw.lastActivity),
  };
}

// The query cache keeps an unchanged row the same object across refreshes, so a row is read once
// and its lane keeps receiving the same clean record: the memoised lane then does not re-render.
const cache = new WeakMap<object, LaneRow | null>();

/** The clean lane record of one project row, or null for a row without a project id. */
export function laneRow(raw: unknown): LaneRow | null {
  if (!isRecord(raw)) return null;
  let row = cache.get(raw);
  if (row === undefined) {
    row = read(raw);
    cache.set(raw, row);
  }
  return row;
}

/** The clean rows of the answer's `projects`, in server order; rows without an id and repeated ids are left out. */
export function laneRows(projects: unknown): LaneRow[] {
  if (!Array.isArray(projects)) return [];
  const seen = new Set<string>();
  const out: LaneRow[] = [];
  for (const raw of projects) {
    const row = laneRow(raw);
    if (!row || seen.has(row.id)) continue;
    seen.add(row.id);
    out.push(row);
  }
  return out;
}

/** The route of a project; the id is encoded so that it stays one path segment. */
export const projectPath = (id: string) => "/projects/" + encodeURIComponent(id);
