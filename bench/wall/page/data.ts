import type { Resource } from "../../../frontend/core/types/resource";

// A wall of 50 projects with 20 resources each (1,000 cards) and 30 links each (1,500), spread
// over 20 servers, with a docker sample for every container.

function random(seed: number): () => number {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Tiers from data to entrances; a link goes from a tier to one below it.
const KINDS: [string, number][] = [
  ["database", 0],
  ["database", 0],
  ["storage", 0],
  ["queue", 0],
  ["cache", 0],
  ["container", 1],
  ["container", 1],
  ["container", 1],
  ["container", 1],
  ["container", 1],
  ["container", 1],
  ["backend", 2],
  ["backend", 2],
  ["backend", 2],
  ["backend", 2],
  ["origin-domain", 3],
  ["frontend", 4],
  ["frontend", 4],
  ["cdn", 5],
  ["domain", 5],
];

export interface WallData {
  rows: { project: { id: string; name: string }; resources: Resource[]; collectors: unknown[] }[];
  maps: { topology: unknown; collectors: unknown[] }[];
  samples: Record<string, unknown>[];
  servers: { id: string; name: string; host: string }[];
  links: number;
}

export function makeWall(projects = 50, seed = 11): WallData {
  const rnd = random(seed);
  const servers = Array.from({ length: 20 }, (_, i) => ({ id: `srv${i}`, name: `node-${i}`, host: `10.1.0.${i + 1}` }));
  const rows: WallData["rows"] = [];
  const maps: WallData["maps"] = [];
  const samples: WallData["samples"] = [];
  let links = 0;
  for (let p = 0; p < projects; p++) {
    const id = `p${p}`;
    const server = (i: number) => `srv${(p * 3 + i) % 20}`;
    const resources: Resource[] = KINDS.map(([kind, tier], i) => {
      const rid = `${id}-r${i}`;
      const edge = kind === "cdn" || kind === "domain" || kind === "origin-domain";
      const onServer = tier <= 2 && kind !== "storage";
      return {
        id: rid,
        projectIds: [id],
        kind: (kind === "origin-domain" ? "domain" : kind) as Resource["kind"],
        provider: edge ? ["cloudflare", "edgeone", "aliyun"][i % 3] : kind === "backend" ? "self" : "",
        name: edge ? `${kind === "origin-domain" ? "api" : "www"}-${i}.p${p}.example.com` : `${kind} ${i} · 项目 ${p}`,
        endpoint: edge ? `https://${kind === "origin-domain" ? "api" : "www"}-${i}.p${p}.example.com` : `10.0.${p}.${i}:${8000 + i}`,
        upstream: "",
        serverId: onServer ? server(i % 3) : "",
        container: kind === "container" ? `svc-${p}-${i}` : "",
        meta: {},
        notes: "",
      };
    });
    const pairs = new Set<string>();
    for (let guard = 0; pairs.size < 30 && guard < 1000; guard++) {
      const from = 5 + Math.floor(rnd() * 15);
      const fromTier = KINDS[from][1];
      const below = KINDS.map((k, i) => [k[1], i] as const).filter(([t]) => t < fromTier && (t === fromTier - 1 || rnd() < 0.3));
      if (below.length === 0) continue;
      const to = below[Math.floor(rnd() * below.length)][1];
      pairs.add(`${resources[from].id}>${resources[to].id}`);
    }
    links += pairs.size;
    const topology = {
      groups: [{ name: `项目 ${p}`, resource_ids: resources.map((r) => r.id) }],
      links: [...pairs].map((pair) => {
        const [from, to] = pair.split(">");
        return { from, to };
      }),
    };
    for (const r of resources) {
      if (r.kind !== "container") continue;
      samples.push({
        id: `dk-${r.id}`,
        enabled: true,
        type: "docker",
        resourceId: r.id,
        config: { serverId: r.serverId },
        lastStatus: "ok",
        lastRun: "2026-01-01T00:00:00Z",
        lastValues: { cpu_pct: Math.round(rnd() * 800) / 10, mem_mb: Math.round(rnd() * 2000), mem_pct: Math.round(rnd() * 900) / 10 },
      });
    }
    rows.push({ project: { id, name: `项目 ${p}` }, resources, collectors: [] });
    maps.push({ topology, collectors: [] });
  }
  return { rows, maps, samples, servers, links };
}
