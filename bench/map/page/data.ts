import type { Resource, Topology } from "../../../frontend/core/types/resource";

export interface BenchGraph {
  resources: Resource[];
  topology: Topology;
}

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

// Six tiers from data to user entrances, as a large deployment would have them.
const TIERS: { kinds: string[]; share: number; onServer: boolean }[] = [
  { kinds: ["database", "storage", "queue"], share: 0.18, onServer: true },
  { kinds: ["container"], share: 0.22, onServer: true },
  { kinds: ["backend", "container"], share: 0.22, onServer: true },
  { kinds: ["backend"], share: 0.14, onServer: false },
  { kinds: ["frontend"], share: 0.12, onServer: false },
  { kinds: ["cdn", "domain"], share: 0.12, onServer: false },
];

/**
 * A deterministic graph of `n` resources with 1.6 links per resource (500 → 800), spread over
 * n / 25 servers; most links go one tier down, some skip a tier and become long arrows.
 */
export function makeGraph(n: number, seed = 7): BenchGraph {
  const rnd = random(seed + n);
  const servers = Math.max(2, Math.round(n / 25));
  const tiers: string[][] = TIERS.map(() => []);
  const resources: Resource[] = [];
  let t = 0;
  for (let i = 0; i < n; i++) {
    while (t < TIERS.length - 1 && i >= n * TIERS.slice(0, t + 1).reduce((s, x) => s + x.share, 0)) t++;
    const tier = TIERS[t];
    const kind = tier.kinds[i % tier.kinds.length];
    const id = `r${i}`;
    const server = tier.onServer ? `srv${Math.floor(rnd() * servers)}` : "";
    resources.push({
      id,
      projectIds: ["bench"],
      kind: kind as Resource["kind"],
      provider: ["self", "docker", "aliyun", "cloudflare"][i % 4],
      name: kind === "cdn" || kind === "domain" ? `edge-${i}.example.com` : `服务 ${i}`,
      endpoint: kind === "cdn" || kind === "domain" ? `https://edge-${i}.example.com` : `10.0.${i % 250}.${i % 200}:${8000 + (i % 100)}`,
      upstream: "",
      serverId: server,
      container: kind === "container" ? `svc-${i}` : "",
      meta: {},
      notes: "",
    });
    tiers[t].push(id);
  }
  const links = new Set<string>();
  const wanted = Math.round(n * 1.6);
  const upper = resources.filter((_, i) => i >= tiers[0].length);
  for (let guard = 0; links.size < wanted && guard < wanted * 20; guard++) {
    const from = upper[Math.floor(rnd() * upper.length)];
    const fromTier = tiers.findIndex((ids) => ids.includes(from.id));
    const toTier = rnd() < 0.8 || fromTier < 2 ? fromTier - 1 : Math.floor(rnd() * (fromTier - 1));
    const candidates = tiers[toTier];
    links.add(`${from.id}>${candidates[Math.floor(rnd() * candidates.length)]}`);
  }
  return {
    resources,
    topology: {
      groups: [{ name: "bench", resource_ids: resources.map((r) => r.id) }],
      links: [...links].map((l) => {
        const [from, to] = l.split(">");
        return { from, to };
      }),
    },
  };
}
