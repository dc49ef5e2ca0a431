import { textOf } from "../../core/format";
import { isRecord } from "../../core/types/loose";

/** A channel as the panel uses it: every field present and typed, whatever the server sent. */
export interface ChannelRecord {
  id: string;
  name: string;
  type: string;
  enabled: boolean;
  minSeverity: string;
  projectId: string;
  config: Record<string, string>;
  /** The names of the secrets stored on the server; their values are never read. */
  secretNames: string[];
  lastSentAt: string | number | null;
  lastError: string;
}

function stringMap(value: unknown): Record<string, string> {
  const out: Record<string, string> = Object.create(null);
  if (!isRecord(value)) return out;
  for (const [key, entry] of Object.entries(value)) {
    if (typeof entry === "string" || typeof entry === "number" || typeof entry === "boolean") out[key] = textOf(entry);
  }
  return out;
}

/** A push time the time-ago formatter can read: seconds or an ISO text; anything else is none. */
function pushTime(value: unknown): string | number | null {
  if (typeof value === "number") return Number.isFinite(value) && value > 0 ? value : null;
  if (typeof value === "string") return Number.isFinite(Date.parse(value)) ? value : null;
  return null;
}

/** One record of the list, or null when it has no id to act on. */
export function readChannel(value: unknown): ChannelRecord | null {
  if (!isRecord(value)) return null;
  const id = textOf(value.id);
  if (id === "") return null;
  return {
    id,
    name: textOf(value.name),
    type: textOf(value.type),
    enabled: value.enabled === true,
    minSeverity: textOf(value.minSeverity),
    projectId: textOf(value.projectId),
    config: stringMap(value.config),
    secretNames: isRecord(value.secrets) ? Object.keys(value.secrets) : [],
    lastSentAt: pushTime(value.lastSentAt),
    lastError: textOf(value.lastError),
  };
}

/** The list answer: records without an id are left out, as is a repeated id. */
export function readChannels(answer: unknown): ChannelRecord[] {
  if (!Array.isArray(answer)) return [];
  const seen = new Set<string>();
  const out: ChannelRecord[] = [];
  for (const entry of answer) {
    const channel = readChannel(entry);
    if (!channel || seen.has(channel.id)) continue;
    seen.add(channel.id);
    out.push(channel);
  }
  return out;
}

export interface ProjectChoice {
  id: string;
  name: string;
}

/** The projects of the overview answer, by id and name (the id when it has no name). */
export function projectChoices(overview: unknown): ProjectChoice[] {
  const projects = isRecord(overview) ? overview.projects : undefined;
  if (!Array.isArray(projects)) return [];
  const seen = new Set<string>();
  const out: ProjectChoice[] = [];
  for (const summary of projects) {
    const project = isRecord(summary) ? summary.project : undefined;
    if (!isRecord(project)) continue;
    const id = textOf(project.id);
    if (id === "" || seen.has(id)) continue;
    seen.add(id);
    out.push({ id, name: textOf(project.name) || id });
  }
  return out;
}
