import type { Collector } from "../../core/types/collector";
import { isRecord } from "../../core/types/loose";
import type { Resource, Topology, TopologyGroup, TopologyLink } from "../../core/types/resource";
import { cleanResources, validTopology } from "./normalise";
import { isFrontKind, storageMatch } from "./storage-match";

// Every project's resources on one map: a shared resource becomes one card, links come from the
// topologies, `upstream` fields and storage matches, servers are inferred from container
// collectors and links, and each card's readings come from its newest docker sample.

/** One project's topology answer as the merge reads it. */
export interface WallProjectMap {
  topology?: unknown;
  collectors?: unknown;
}

export interface WallMerge {
  resources: Resource[];
  config: Topology;
  /** Resource id → the docker sample whose readings the card shows. */
  readings: Map<string, Collector>;
}

interface Row {
  id: string;
  name: string;
  resources: Resource[];
  topology: Topology | null;
}

const text = (value: unknown): string => (typeof value === "string" ? value : "");
const list = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);

function readRow(row: unknown, map: WallProjectMap | undefined): Row | null {
  if (!isRecord(row) || !isRecord(row.project)) return null;
  const id = text(row.project.id);
  if (id === "") return null;
  return { id, name: text(row.project.name) || id, resources: cleanResources(row.resources), topology: validTopology(map?.topology) };
}

/** A time text as milliseconds; anything unreadable is earlier than every time. */
function runTime(value: unknown): number {
  const ms = typeof value === "string" && value !== "" ? Date.parse(value) : NaN;
  return Number.isNaN(ms) ? -Infinity : ms;
}

const sampleServer = (sample: Collector): string => (isRecord(sample.config) ? text(sample.config.serverId) : "");
const isDocker = (sample: unknown): sample is Collector => isRecord(sample) && sample.enabled === true && sample.type === "docker";

class Hints {
  private readonly byResource = new Map<string, Set<string>>();
  note(resourceId: string, serverId: string) {
    if (resourceId === "" || serverId === "") return;
    (this.byResource.get(resourceId) ?? this.byResource.set(resourceId, new Set()).get(resourceId)!).add(serverId);
  }
  /** The hinted server when exactly one is hinted. */
  single(resourceId: string): string {
    const servers = this.byResource.get(resourceId);
    return servers?.size === 1 ? [...servers][0] : "";
  }
}

/**
 * The cross-project merge: rows are the overview's project rows (`project`, `resources`), maps the
 * topology answers aligned with them by index, samples full collector records.
 */
export function wallMerge(rows: readonly unknown[], maps: readonly (WallProjectMap | undefined)[], samples: readonly unknown[]): WallMerge {
  const projects = rows.map((row, i) => readRow(row, maps[i])).filter((r): r is Row => r !== null);
  const hints = new Hints();
  const dockers = samples.filter(isDocker);
  for (const sample of dockers) hints.note(text(sample.resourceId), sampleServer(sample));
  for (const map of maps) {
    for (const c of list(map?.collectors)) {
      if (isRecord(c) && c.enabled === true && (c.type === "server" || c.type === "docker")) hints.note(text(c.resource_id), text(c.server_id));
    }
  }

  // One record per id: the later row's copy wins, projects add up, a server once named stays.
  const merged = new Map<string, Resource>();
  for (const project of projects) {
    for (const copy of project.resources) {
      const earlier = merged.get(copy.id);
      const projectIds = [...new Set([...(earlier?.projectIds ?? []), project.id])];
      const serverId = copy.serverId || earlier?.serverId || hints.single(copy.id);
      merged.set(copy.id, { ...copy, projectIds, serverId });
    }
  }

  // Topology links within each project; a repeated pair keeps the later link.
  const links = new Map<string, TopologyLink>();
  const groups: TopologyGroup[] = [];
  for (const project of projects) {
    const own = new Set(project.resources.map((r) => r.id));
    for (const link of project.topology?.links ?? []) {
      if (link.from !== link.to && own.has(link.from) && own.has(link.to)) links.set(JSON.stringify([link.from, link.to]), { ...link });
    }
    groups.push({ name: project.name, resource_ids: project.resources.map((r) => r.id) });
  }

  const linked = new Set<string>();
  for (const link of links.values()) linked.add(link.from);
  const add = (from: string, to: string) => {
    if (from === to || linked.has(from) || !merged.has(to) || links.has(JSON.stringify([to, from]))) return;
    links.set(JSON.stringify([from, to]), { from, to });
    linked.add(from);
  };
  for (const r of merged.values()) if (r.upstream !== "") add(r.id, r.upstream);
  for (const r of merged.values()) {
    if (!isFrontKind(r.kind) || linked.has(r.id)) continue;
    const matches = new Set<string>();
    for (const project of projects) {
      if (!project.resources.some((own) => own.id === r.id)) continue;
      const match = storageMatch(r, project.resources, project.name);
      if (match) matches.add(match.id);
    }
    if (matches.size === 1) add(r.id, [...matches][0]);
  }

  // A back end that names no server runs where the server or the container it links to runs.
  for (const link of links.values()) {
    const a = merged.get(link.from);
    const b = merged.get(link.to);
    if (!a || !b || a.serverId !== "" || b.serverId === "") continue;
    if (b.kind === "server" || (a.kind === "backend" && a.provider === "self" && (b.container !== "" || b.kind === "container"))) hints.note(a.id, b.serverId);
  }
  for (const r of merged.values()) if (r.serverId === "") r.serverId = hints.single(r.id);

  const showing = new Set(projects.filter((p) => p.topology?.show_origins === true).map((p) => p.id));
  const config: Topology = {
    groups,
    links: [...links.values()].map((link) => {
      const from = merged.get(link.from);
      const to = merged.get(link.to);
      return from && to?.kind !== "storage" && from.projectIds.some((id) => showing.has(id)) ? { ...link, showOrigin: true } : link;
    }),
  };

  // The newest docker sample of each card on its own server, by time (not by text).
  const readings = new Map<string, Collector>();
  for (const sample of dockers) {
    const r = merged.get(text(sample.resourceId));
    if (!r || sampleServer(sample) !== r.serverId) continue;
    const best = readings.get(r.id);
    if (!best || runTime(sample.lastRun) > runTime(best.lastRun)) readings.set(r.id, sample);
  }
  return { resources: [...merged.values()], config, readings };
}
