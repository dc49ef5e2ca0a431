import type { Resource, Topology, TopologyGroup, TopologyLink } from "../../core/types/resource";
import { isRecord } from "../../core/types/loose";

// The map draws what servers send; a missing or wrongly typed field must not throw or show as
// "undefined", so every record is read into a clean one first.

const text = (value: unknown): string => (typeof value === "string" ? value : "");
const texts = (value: unknown): string[] => (Array.isArray(value) ? value.filter((v): v is string => typeof v === "string") : []);

/** Clean resource records: entries without a string id are left out, a repeated id keeps its first record. */
export function cleanResources(input: unknown): Resource[] {
  if (!Array.isArray(input)) return [];
  const seen = new Set<string>();
  const out: Resource[] = [];
  for (const raw of input) {
    if (!isRecord(raw) || typeof raw.id !== "string" || raw.id === "" || seen.has(raw.id)) continue;
    seen.add(raw.id);
    const resource: Resource = {
      id: raw.id,
      projectIds: texts(raw.projectIds),
      kind: (text(raw.kind) || "other") as Resource["kind"],
      provider: text(raw.provider),
      name: text(raw.name),
      endpoint: text(raw.endpoint),
      upstream: text(raw.upstream),
      serverId: text(raw.serverId),
      container: text(raw.container),
      meta: isRecord(raw.meta) ? raw.meta : {},
      notes: text(raw.notes),
    };
    if (isRecord(raw.detail)) resource.detail = raw.detail;
    out.push(resource);
  }
  return out;
}

/**
 * The topology when it is valid (groups and links are arrays, every group has a string name and
 * an array of ids, every link string ends), else null. Ids that are not strings are dropped.
 */
export function validTopology(value: unknown): Topology | null {
  if (!isRecord(value) || !Array.isArray(value.groups) || !Array.isArray(value.links)) return null;
  const groups: TopologyGroup[] = [];
  for (const g of value.groups) {
    if (!isRecord(g) || typeof g.name !== "string" || !Array.isArray(g.resource_ids)) return null;
    const group: TopologyGroup = { name: g.name, resource_ids: texts(g.resource_ids) };
    if (typeof g.traffic_metric === "string") group.traffic_metric = g.traffic_metric;
    if (typeof g.requests_metric === "string") group.requests_metric = g.requests_metric;
    groups.push(group);
  }
  const links: TopologyLink[] = [];
  for (const l of value.links) {
    if (!isRecord(l) || typeof l.from !== "string" || typeof l.to !== "string") return null;
    const link: TopologyLink = { from: l.from, to: l.to };
    if (typeof l.label === "string") link.label = l.label;
    if (l.showOrigin === true) link.showOrigin = true;
    links.push(link);
  }
  const topology: Topology = { ...(value as Partial<Topology>), groups, links };
  topology.show_origins = value.show_origins === true;
  return topology;
}

/** The topology of a board: that of its first "resources" widget whose configuration has one, if valid. */
export function boardTopology(widgets: unknown): Topology | null {
  if (!Array.isArray(widgets)) return null;
  const widget = widgets.find((w) => isRecord(w) && w.type === "resources" && isRecord(w.config) && w.config.topology !== undefined);
  return widget ? validTopology((widget as { config: { topology: unknown } }).config.topology) : null;
}

/** A meta field as text; anything else reads as empty. */
export function metaText(resource: Resource, key: string): string {
  return text(resource.meta[key]);
}
