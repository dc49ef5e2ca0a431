import { resourceStatus, roleLabel, vendorLabel, type CollectorStatus, type FourState } from "../../core/format";
import type { Resource } from "../../core/types/resource";

// The resource chain of a project lane: the longest path along `upstream` links from an entry
// resource, cut to a few nodes.

/** Chain heads are ordered by kind, the user's entrance first; a kind not listed goes before all. */
export const HEAD_KIND_ORDER: readonly string[] = ["domain", "cdn", "frontend", "backend", "container", "database", "queue", "storage", "server", "other"];

export interface ChainNode {
  id: string;
  kind: string;
  /** The status from the resource's collectors; null (no lamp, the kind icon instead) without any. */
  status: FourState | null;
  /** Vendor label, else raw provider, else role label; a container adds " · " and its container name. */
  label: string;
  /** Role label, " · " and the name. */
  title: string;
}

export interface ResourceChain {
  nodes: ChainNode[];
  /** Resources not shown ("+N"); 0 for none. */
  more: number;
}

const kindRank = (kind: string) => HEAD_KIND_ORDER.indexOf(kind); // -1 for an unlisted kind sorts first

/** Every chain of the resources, longest first; chains of one length keep the order they were found in. */
export function chains(resources: readonly Resource[]): Resource[][] {
  const byId = new Map(resources.map((r) => [r.id, r]));
  // A resource naming itself is not "named by another", so it still heads a chain.
  const named = new Set(resources.filter((r) => r.upstream !== "" && r.upstream !== r.id).map((r) => r.upstream));
  const heads = resources.filter((r) => !named.has(r.id)).sort((a, b) => kindRank(a.kind) - kindRank(b.kind));
  const visited = new Set<string>();
  const walk = (start: Resource): Resource[] => {
    const chain: Resource[] = [];
    // The visited set ends every walk, so a cycle or a self-link cannot loop.
    for (let at: Resource | undefined = start; at && !visited.has(at.id); at = byId.get(at.upstream)) {
      visited.add(at.id);
      chain.push(at);
    }
    return chain;
  };
  const found: Resource[][] = [];
  for (const head of heads) if (!visited.has(head.id)) found.push(walk(head));
  // What no head reaches (a cycle) is walked from its first unvisited resource in input order.
  for (const r of resources) if (!visited.has(r.id)) found.push(walk(r));
  return found.sort((a, b) => b.length - a.length);
}

export function chainNode(resource: Resource, collectors: readonly CollectorStatus[]): ChainNode {
  let label = resource.provider !== "" ? vendorLabel(resource.provider) : roleLabel(resource.kind);
  if (resource.kind === "container") label += " · " + (resource.container || resource.name);
  return {
    id: resource.id,
    kind: resource.kind,
    status: resourceStatus(resource.id, collectors),
    label,
    title: roleLabel(resource.kind) + " · " + resource.name,
  };
}

/** The first (longest) chain, at most `max` nodes, and the count of resources left out. */
export function resourceChain(resources: readonly Resource[], collectors: readonly CollectorStatus[], max = 5): ResourceChain {
  const first = chains(resources)[0] ?? [];
  const nodes = first.slice(0, Math.max(0, max)).map((r) => chainNode(r, collectors));
  return { nodes, more: Math.max(0, resources.length - nodes.length) };
}
