import type { Resource, TopologyLink } from "../../core/types/resource";
import { hostOf } from "./hosts";
import { metaText } from "./normalise";

const FRONT_KINDS = new Set(["domain", "cdn", "origin"]);

/** Kinds that stand in front of storage: domains, CDNs and origin nodes. */
export const isFrontKind = (kind: string) => FRONT_KINDS.has(kind);

const firstMeta = (r: Resource, keys: string[]) => keys.map((k) => metaText(r, k)).find((v) => v !== "") ?? "";

function storageHosts(storage: Resource): Set<string> {
  const hosts = new Set<string>();
  const own = hostOf(storage.endpoint);
  if (own) hosts.add(own);
  for (const key of ["domain", "customDomain", "custom_domain", "domains"]) {
    for (const entry of metaText(storage, key).split(/[\s,;]+/)) {
      const host = hostOf(entry);
      if (host) hosts.add(host);
    }
  }
  return hosts;
}

/**
 * The storage resource a domain, CDN or origin node serves, among the resources of one project:
 * named in its meta, else the one storage whose address, domains or bucket fit its own address or
 * its source; a two-resource project named after the address falls back to its only storage.
 */
export function storageMatch(resource: Resource, projectResources: readonly Resource[], projectName: string): Resource | null {
  const candidates = projectResources.filter((r) => r.kind === "storage" && r.id !== resource.id);
  if (candidates.length === 0) return null;
  const named = firstMeta(resource, ["storage_id", "storageId", "origin_id"]);
  const byId = named ? candidates.find((c) => c.id === named) : undefined;
  if (byId) return byId;

  const source = hostOf(firstMeta(resource, ["source", "origin", "cname", "target"]));
  const own = hostOf(resource.endpoint) || hostOf(resource.name);
  const fitting = candidates.filter((c) => {
    if (own && storageHosts(c).has(own)) return true;
    if (!source) return false;
    if (source === hostOf(c.endpoint)) return true;
    const bucket = firstMeta(c, ["bucket", "bucketName", "bucket_name"]).toLowerCase();
    return bucket !== "" && source.split(".")[0] === bucket;
  });
  if (fitting.length === 1) return fitting[0];
  const storages = projectResources.filter((r) => r.kind === "storage");
  if (storages.length === 1 && projectResources.length === 2 && own !== "" && hostOf(projectName) === own) return storages[0];
  return null;
}

/** Links of a map without a topology: each `upstream`, else a front resource's storage match. */
export function inferredLinks(resources: readonly Resource[], projectName: string): TopologyLink[] {
  const links: TopologyLink[] = [];
  for (const r of resources) {
    if (r.upstream) {
      links.push({ from: r.id, to: r.upstream });
      continue;
    }
    if (!isFrontKind(r.kind)) continue;
    const match = storageMatch(r, resources, projectName);
    if (match && match.upstream !== r.id) links.push({ from: r.id, to: match.id });
  }
  return links;
}
