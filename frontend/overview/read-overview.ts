import type { CardWidget } from "../widgets/cards";
import { isRecord, type Loose } from "../core/types/loose";

// The overview answer read without trusting its shape: lists that are not lists are empty,
// counts that are not numbers are left out.

export { isRecord, type Loose } from "../core/types/loose";

export const records = (v: unknown): Loose[] => (Array.isArray(v) ? v.filter(isRecord) : []);
export const num = (v: unknown): number | undefined => (typeof v === "number" && Number.isFinite(v) ? v : undefined);
export const str = (v: unknown): string => (typeof v === "string" ? v : "");

export type DialStatus = "ok" | "warn" | "down" | "unknown";

/** A status key of the four-state scheme; anything else counts as unknown. */
export function fourState(status: unknown): DialStatus {
  return status === "ok" || status === "warn" || status === "down" ? status : "unknown";
}

export interface ProjectRow {
  id: string;
  name: string;
  status: DialStatus;
}

export function projectRows(answer: unknown): ProjectRow[] {
  return records(isRecord(answer) ? answer.projects : undefined).map((raw) => {
    const project = isRecord(raw.project) ? raw.project : {};
    const id = str(project.id);
    return { id, name: str(project.name) || id, status: fourState(raw.status) };
  });
}

/** Project names by id, for activity, alerts and the usage board. */
export function projectNames(rows: readonly ProjectRow[]): Map<string, string> {
  return new Map(rows.filter((r) => r.id).map((r) => [r.id, r.name]));
}

export function boardWidgets(answer: unknown): CardWidget[] {
  return records(isRecord(answer) ? answer.board : undefined) as CardWidget[];
}

export interface Kpi {
  projects?: number;
  projectStatus: Partial<Record<DialStatus, number>>;
  servers?: number;
  serversOk?: number;
  collectors?: number;
  tasksSuccess?: number;
  tasksTotal?: number;
  openAlerts?: number;
}

export function readKpi(answer: unknown): Kpi {
  const kpi = isRecord(answer) && isRecord(answer.kpi) ? answer.kpi : {};
  const status = isRecord(kpi.projectStatus) ? kpi.projectStatus : {};
  const tasks = isRecord(kpi.tasks24h) ? kpi.tasks24h : {};
  return {
    projects: num(kpi.projects),
    projectStatus: { ok: num(status.ok), warn: num(status.warn), down: num(status.down), unknown: num(status.unknown) },
    servers: num(kpi.servers),
    serversOk: num(isRecord(kpi.serverStatus) ? kpi.serverStatus.ok : undefined),
    collectors: num(isRecord(kpi.collectors) ? kpi.collectors.total : undefined),
    tasksSuccess: num(tasks.success),
    tasksTotal: num(tasks.total),
    openAlerts: num(kpi.openAlerts),
  };
}
