import type { Resource, Topology, TopologyGroup } from "../../core/types/resource";
import { metaText } from "./normalise";
import { inferredLinks } from "./storage-match";

/** A link: `from` depends on `to`; the arrow is drawn from the `to` card to the `from` card. */
export interface MapEdge {
  from: string;
  to: string;
  label?: string;
}

export interface MapGraph {
  /** In order of first insertion, which drives every layout. */
  nodes: Map<string, Resource>;
  edges: MapEdge[];
  groups: TopologyGroup[];
}

export const ORIGIN_PREFIX = "origin:";

function originNode(cdn: Resource, source: string, earlier: Resource | undefined): Resource {
  const projectIds = [...new Set([...(earlier?.projectIds ?? []), ...cdn.projectIds])];
  return { ...cdn, id: ORIGIN_PREFIX + source, name: "回源地址", endpoint: source, provider: "", kind: "origin", meta: {}, notes: "", projectIds };
}

/**
 * The map graph of resources and a topology: the groups' known ids in order, then the ends of
 * every link between known resources. A shown origin splits a CDN's link in two through an
 * "回源地址" node. A link from a resource to itself is dropped: it would draw an arrow that
 * starts and ends on one card and would make the card depend on itself.
 */
export function buildGraph(resources: readonly Resource[], topology: Topology): MapGraph {
  const byId = new Map(resources.map((r) => [r.id, r]));
  const nodes = new Map<string, Resource>();
  for (const group of topology.groups) {
    for (const id of group.resource_ids) {
      const r = byId.get(id);
      if (r && !nodes.has(id)) nodes.set(id, r);
    }
  }
  const edges: MapEdge[] = [];
  const pairs = new Set<string>();
  const add = (edge: MapEdge, once: boolean) => {
    const key = JSON.stringify([edge.from, edge.to]);
    if (edge.from === edge.to || (once && pairs.has(key))) return;
    pairs.add(key);
    edges.push(edge);
  };
  for (const link of topology.links) {
    const from = byId.get(link.from);
    const to = byId.get(link.to);
    if (!from || !to || from.id === to.id) continue;
    if (!nodes.has(from.id)) nodes.set(from.id, from);
    if (!nodes.has(to.id)) nodes.set(to.id, to);
    const source = metaText(from, "source");
    if ((topology.show_origins === true || link.showOrigin === true) && from.kind === "cdn" && source !== "") {
      const origin = originNode(from, source, nodes.get(ORIGIN_PREFIX + source));
      nodes.set(origin.id, origin);
      add({ from: from.id, to: origin.id, ...(link.label !== undefined ? { label: link.label } : {}) }, true);
      add({ from: origin.id, to: to.id }, true);
    } else {
      add({ from: from.id, to: to.id, ...(link.label !== undefined ? { label: link.label } : {}) }, false);
    }
  }
  return { nodes, edges, groups: topology.groups };
}

/** The topology of a map without a configuration: one "项目" group of everything and the inferred links. */
export function inferredTopology(resources: readonly Resource[], projectName: string): Topology {
  return { groups: [{ name: "项目", resource_ids: resources.map((r) => r.id) }], links: inferredLinks(resources, projectName) };
}
