import type { Resource, Topology } from "../../core/types/resource";
import { buildGraph, type MapGraph } from "./graph";

/** A resource record for tests: id, kind and whatever else the case needs. */
export function res(id: string, kind: string, extra: Partial<Resource> = {}): Resource {
  return {
    id,
    kind: kind as Resource["kind"],
    projectIds: ["p1"],
    provider: "",
    name: id,
    endpoint: "",
    upstream: "",
    serverId: "",
    container: "",
    meta: {},
    notes: "",
    ...extra,
  };
}

/** A graph of the resources in order, with `links` as "from>to" pairs. */
export function graphOf(resources: Resource[], links: string[] = [], extra: Partial<Topology> = {}): MapGraph {
  return buildGraph(resources, {
    groups: [{ name: "g", resource_ids: resources.map((r) => r.id) }],
    links: links.map((l) => {
      const [from, to] = l.split(">");
      return { from, to };
    }),
    ...extra,
  });
}
