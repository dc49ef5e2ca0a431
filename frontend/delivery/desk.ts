import { timeMs } from "../core/format";
import { isRecord, type Loose } from "../core/types/loose";

// The delivery desk as the page uses it, read from outside input: every field is checked, a
// wrong type counts as missing, and a repository or ticket without an id (which no request could
// name) is left out.

export interface DeskRepo {
  id: string;
  name: string;
  url: string;
  branch: string;
  resourceId: string;
  serverId: string;
  directory: string;
  watch: boolean;
  headBranch: string;
  head: string;
  error: string;
}

export interface DeskRelease {
  id: string;
  repoId: string;
  name: string;
  sha: string;
  /** Milliseconds since 1970; null when missing or unreadable. */
  at: number | null;
  version: string;
  status: string;
  source: string;
  note: string;
}

export interface DeskTicket {
  id: string;
  at: number | null;
  title: string;
  evidence: string;
  severity: string;
  status: string;
  prompt: string;
  resolution: string;
  repoId: string;
  alertId: string;
  deploymentId: string;
}

export interface Desk {
  repos: DeskRepo[];
  releases: DeskRelease[];
  tickets: DeskTicket[];
}

/** A text field: a text as it is, a finite number written out (ids often travel as numbers), else "". */
export function text(value: unknown): string {
  if (typeof value === "string") return value;
  return typeof value === "number" && Number.isFinite(value) ? String(value) : "";
}

const records = (value: unknown): Loose[] => (Array.isArray(value) ? value.filter(isRecord) : []);

function readRepo(r: Loose): DeskRepo {
  return {
    id: text(r.id),
    name: text(r.name),
    url: text(r.url),
    branch: text(r.branch),
    resourceId: text(r.resourceId),
    serverId: text(r.serverId),
    directory: text(r.directory),
    watch: r.watch === true,
    headBranch: text(r.headBranch),
    head: text(r.head),
    error: text(r.error),
  };
}

function readRelease(r: Loose): DeskRelease {
  return {
    id: text(r.id),
    repoId: text(r.repoId),
    name: text(r.name),
    sha: text(r.sha),
    at: timeMs(r.at),
    version: text(r.version),
    status: text(r.status),
    source: text(r.source),
    note: text(r.note),
  };
}

function readTicket(r: Loose): DeskTicket {
  return {
    id: text(r.id),
    at: timeMs(r.at),
    title: text(r.title),
    evidence: text(r.evidence),
    severity: text(r.severity),
    status: text(r.status),
    prompt: text(r.prompt),
    resolution: text(r.resolution),
    repoId: text(r.repoId),
    alertId: text(r.alertId),
    deploymentId: text(r.deploymentId),
  };
}

/** The answer of GET /api/projects/{id}/delivery; anything unreadable reads as an empty desk. */
export function readDesk(answer: unknown): Desk {
  const desk = isRecord(answer) ? answer : {};
  return {
    repos: records(desk.repos)
      .map(readRepo)
      .filter((r) => r.id !== ""),
    releases: records(desk.releases).map(readRelease),
    tickets: records(desk.tickets)
      .map(readTicket)
      .filter((t) => t.id !== ""),
  };
}
