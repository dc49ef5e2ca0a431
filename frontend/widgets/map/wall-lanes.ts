import type { Resource } from "../../core/types/resource";
import type { MapGraph } from "./graph";

// Which of the wall's four lanes a resource stands in, from data on the left to users on the right.

export const LANE_NAMES = ["数据与存储", "后端与容器", "后端域名", "用户入口"] as const;

const DATA_KINDS = new Set(["database", "storage", "queue", "cache", "server"]);
const ENTRY_ROLES = new Set(["entry", "public", "frontend"]);
const BACKEND_ROLES = new Set(["api", "backend"]);
const FRONTING_KINDS = new Set(["frontend", "domain", "cdn"]);
const BACKEND_WORD = /(?:^|[-_])(?:api|backend)(?:$|[-_])/i;

/** Who a node depends on and who depends on it, by id. */
export interface Neighbours {
  to: Map<string, string[]>;
  from: Map<string, string[]>;
}

export function neighbours(graph: MapGraph): Neighbours {
  const to = new Map<string, string[]>();
  const from = new Map<string, string[]>();
  for (const e of graph.edges) {
    (to.get(e.from) ?? to.set(e.from, []).get(e.from)!).push(e.to);
    (from.get(e.to) ?? from.set(e.to, []).get(e.to)!).push(e.from);
  }
  return { to, from };
}

/** The first label of an address (its endpoint, else its name): no scheme, cut at the first ".", ":" or "/". */
function firstLabel(r: Resource): string {
  const address = (r.endpoint || r.name).replace(/^[a-z][a-z0-9+.-]*:\/\//i, "");
  return address.split(/[.:/]/)[0];
}

function domainLane(r: Resource, graph: MapGraph, links: Neighbours): number {
  const role = typeof r.meta.role === "string" ? r.meta.role.toLowerCase() : "";
  if (ENTRY_ROLES.has(role)) return 3;
  if (BACKEND_ROLES.has(role)) return 2;
  const targets = links.to.get(r.id) ?? [];
  if (targets.length > 0 && targets.every((id) => ["storage", "frontend"].includes(graph.nodes.get(id)?.kind ?? ""))) return 3;
  const sources = links.from.get(r.id) ?? [];
  if (sources.some((id) => FRONTING_KINDS.has(graph.nodes.get(id)?.kind ?? ""))) return 2;
  return BACKEND_WORD.test(firstLabel(r)) ? 2 : 3;
}

/** The lane of a resource: 0 data and storage, 1 back ends and containers, 2 back-end domains, 3 user entrances. */
export function laneOf(r: Resource, graph: MapGraph, links: Neighbours): number {
  if (DATA_KINDS.has(r.kind)) return 0;
  if (r.kind === "origin") return 2;
  if (r.kind === "domain" || r.kind === "cdn") return domainLane(r, graph, links);
  if (r.kind === "frontend" && r.container === "") return 3;
  return 1;
}

/** Containers, resources with a container name and databases on a server show readings: taller cards. */
export function wallCardHeight(r: Resource): number {
  return r.kind === "container" || r.container !== "" || (r.kind === "database" && r.serverId !== "") ? 92 : 66;
}
