import { addressWithoutSecrets, roleLabel, textOf, vendorLabel } from "../../core/format";
import { isRecord } from "../../core/types/loose";

// A project's resources as the table lists them, read from the answer without trusting its shape.

export interface ResourceRow {
  id: string;
  kind: string;
  role: string;
  name: string;
  vendor: string;
  endpoint: string;
  /** The server's name (with " / " and the container) when the server is one of the project's; else empty. */
  location: string;
  /** The number of projects sharing the resource when more than one, else null. */
  shared: number | null;
  notes: string;
}

/** `notes`, else every `meta` entry as key=value joined by " · ". */
export function notesText(resource: Record<string, unknown>): string {
  const notes = textOf(resource.notes);
  if (notes.trim() !== "") return notes;
  if (!isRecord(resource.meta)) return "";
  return Object.entries(resource.meta)
    .map(([key, value]) => `${key}=${textOf(value)}`)
    .join(" · ");
}

/** The project's server names by id; entries without an id are left out. */
export function serverNames(servers: unknown): Map<string, string> {
  const names = new Map<string, string>();
  if (!Array.isArray(servers)) return names;
  for (const server of servers) {
    if (!isRecord(server)) continue;
    const id = textOf(server.id);
    if (id !== "") names.set(id, textOf(server.name) || textOf(server.host) || id);
  }
  return names;
}

/** The number of distinct projects a resource belongs to. */
export function projectCount(projectIds: unknown): number {
  return Array.isArray(projectIds) ? new Set(projectIds.filter((id) => typeof id === "string" && id !== "")).size : 0;
}

export function readResourceRow(raw: Record<string, unknown>, servers: ReadonlyMap<string, string>): ResourceRow {
  const kind = textOf(raw.kind);
  const serverId = textOf(raw.serverId);
  const server = serverId !== "" ? servers.get(serverId) : undefined;
  const container = textOf(raw.container);
  const count = projectCount(raw.projectIds);
  return {
    id: textOf(raw.id),
    kind,
    role: roleLabel(kind),
    name: textOf(raw.name),
    vendor: vendorLabel(textOf(raw.provider)),
    // Endpoints may carry credentials ("redis://:pw@host"): the table never shows them.
    endpoint: addressWithoutSecrets(textOf(raw.endpoint)),
    location: server === undefined ? "" : server + (container !== "" ? " / " + container : ""),
    shared: count > 1 ? count : null,
    notes: notesText(raw),
  };
}

/** The rows of `summary.resources`; entries that are not records are left out. */
export function readResourceRows(resources: unknown, servers: unknown): ResourceRow[] {
  if (!Array.isArray(resources)) return [];
  const names = serverNames(servers);
  return resources.filter(isRecord).map((r) => readResourceRow(r, names));
}

/** What the address column shows after the endpoint: " · " only when both exist. */
export function locationSeparator(row: Pick<ResourceRow, "endpoint" | "location">): string {
  return row.endpoint !== "" && row.location !== "" ? " · " : "";
}

/** The removal question; a shared resource says how many projects share it. */
export function removeQuestion(row: Pick<ResourceRow, "name" | "shared">): string {
  return `移除资源「${row.name}」？` + (row.shared !== null ? `该资源共享 ${row.shared} 个项目。` : "");
}
