import type { Resource, Topology, TopologyGroup, TopologyLink } from "../../core/types/resource";
import { buildGraph } from "./graph";
import { cleanResources, validTopology } from "./normalise";

export interface ServerMergeProject {
  name: string;
  resources: unknown;
  topology?: unknown;
}

const OFF_SERVER = new Set(["cdn", "domain", "origin", "server"]);

/**
 * The server page's map: every project's resources that run on the server (not the server itself
 * nor what stands in front of it), one group per project, and the projects' links once each.
 */
export function serverMapMerge(serverId: string, projects: readonly ServerMergeProject[]): { resources: Resource[]; config: Topology } {
  const merged = new Map<string, Resource>();
  const groups: TopologyGroup[] = [];
  const links: TopologyLink[] = [];
  const pairs = new Set<string>();
  for (const project of projects) {
    const own = cleanResources(project.resources).filter((r) => r.serverId === serverId && !OFF_SERVER.has(r.kind));
    const topology = validTopology(project.topology);
    const projectLinks = topology ? topology.links : own.filter((r) => r.upstream).map((r) => ({ from: r.id, to: r.upstream }));
    const graph = buildGraph(own, { groups: [{ name: project.name, resource_ids: own.map((r) => r.id) }], links: projectLinks });
    // A later project's copy of a shared resource replaces the earlier one in place.
    for (const [id, r] of graph.nodes) merged.set(id, r);
    groups.push({ name: project.name, resource_ids: [...graph.nodes.keys()] });
    for (const edge of graph.edges) {
      const key = JSON.stringify([edge.from, edge.to]);
      if (pairs.has(key)) continue;
      pairs.add(key);
      links.push(edge);
    }
  }
  return { resources: [...merged.values()], config: { groups, links } };
}
