import { finite, textOf } from "../../core/format";
import { isRecord as isObject } from "../../core/types/loose";

// A server record as the pages draw it, read from outside input: every field checked, a missing
// or wrongly typed one left empty rather than thrown on or written out as "undefined".

export interface LinkedCollector {
  id: string;
  name: string;
  type: string;
  status: string;
  message: string;
}

export interface ServerView {
  id: string;
  /** The name, trimmed; may be empty (see `serverTitle`). */
  name: string;
  host: string;
  port: number | null;
  user: string;
  authType: string;
  status: string;
  os: string;
  cpus: number | null;
  memMb: number | null;
  containers: number | null;
  lastError: string;
  lastSeen: string;
  projectIds: string[];
  collectors: LinkedCollector[];
  /** The health collector as sent (for the host monitoring views), when it has an id. */
  monitor: { id: string; [key: string]: unknown } | null;
}

const texts = (value: unknown): string[] => (Array.isArray(value) ? value.filter((v): v is string => typeof v === "string" && v !== "") : []);
const text = (value: unknown): string => (typeof value === "string" ? value : "");

function collectorsOf(value: unknown): LinkedCollector[] {
  if (!Array.isArray(value)) return [];
  return value.filter(isObject).map((c) => ({
    id: textOf(c.id),
    name: text(c.name),
    type: text(c.type),
    status: text(c.status) || "unknown",
    message: text(c.message),
  }));
}

export function readServer(value: unknown): ServerView | null {
  if (!isObject(value)) return null;
  const id = textOf(value.id);
  if (id === "") return null;
  const facts = isObject(value.facts) ? value.facts : {};
  const monitor = isObject(value.monitor) && typeof value.monitor.id === "string" && value.monitor.id !== "" ? (value.monitor as ServerView["monitor"]) : null;
  return {
    id,
    name: text(value.name).trim(),
    host: text(value.host).trim(),
    port: finite(value.port),
    user: text(value.user).trim(),
    authType: text(value.authType),
    status: text(value.status) || "unknown",
    os: text(facts.os).trim(),
    cpus: finite(facts.cpus),
    memMb: finite(facts.memMb),
    containers: finite(facts.containers),
    lastError: text(value.lastError),
    lastSeen: text(value.lastSeen),
    projectIds: texts(value.projectIds),
    collectors: collectorsOf(value.collectors),
    monitor,
  };
}

/** The servers of a list answer that can be drawn, in answer order. */
export function readServers(value: unknown): ServerView[] {
  if (!Array.isArray(value)) return [];
  return value.map(readServer).filter((s): s is ServerView => s !== null);
}
