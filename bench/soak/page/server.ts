import { makeWall } from "../../wall/page/data";

// What the stubbed server answers: 50 projects and 20 servers, each answer with a version that a
// tick moves on for one answer in ten, so that a changed answer is new bytes and an unchanged one
// the same bytes again.

const wall = makeWall();
const HOUR = 3600;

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
const rnd = random(5);

const versions = new Map<string, number>();
const texts = new Map<string, { version: number; text: string }>();
const keys: string[] = [];

const serverRecord = (i: number, v: number) => ({
  ...wall.servers[i],
  status: "ok",
  facts: { os: "Debian 12" },
  monitor: {
    id: `mon${i}`,
    lastRun: new Date(Date.now() - 5000).toISOString(),
    lastValues: { cpu_pct: (i * 7 + v) % 100, mem_pct: 40 + (v % 30), disk_pct: 55, net_rx_kbps: 800 + v, net_tx_kbps: 300 },
  },
});

function answer(path: string, v: number): unknown {
  if (path === "/api/overview") {
    return {
      projects: wall.rows.map((row, p) => ({
        ...row,
        collectors: [{ id: `c${p}`, resourceId: row.resources[0].id, type: "http", status: (p + v) % 9 === 0 ? "warn" : "ok", lastRun: "" }],
      })),
      board: [],
    };
  }
  if (path === "/api/servers") return wall.servers.map((_, i) => serverRecord(i, v));
  let m = /^\/api\/projects\/([^/]+)\/topology$/.exec(path);
  if (m) {
    const p = wall.rows.findIndex((r) => r.project.id === decodeURIComponent(m![1]));
    const topology = wall.maps[p].topology as { groups: Record<string, unknown>[]; links: Record<string, unknown>[] };
    return {
      topology: {
        ...topology,
        groups: topology.groups.map((g) => ({ ...g, traffic_metric: "cdn.traffic_mb" })),
        links: topology.links.map((l, i) => (i === 0 ? { ...l, label: `v${v}` } : l)),
      },
      collectors: [],
    };
  }
  m = /^\/api\/servers\/([^/]+)\/live$/.exec(path);
  if (m) {
    const i = wall.servers.findIndex((s) => s.id === decodeURIComponent(m![1]));
    const samples = wall.samples
      .filter((s) => (s.config as { serverId: string }).serverId === wall.servers[i].id)
      .map((s, k) => (k === 0 ? { ...s, lastValues: { cpu_pct: v % 100, mem_mb: 100 + v, mem_pct: 20 } } : s));
    return {
      server: serverRecord(i, v),
      projects: [],
      samples,
      live: { total: samples.length + 1, fresh: samples.length + 1, lastRun: new Date(Date.now() - 2000).toISOString() },
    };
  }
  if (path === "/api/metrics") {
    const now = Math.floor(Date.now() / 1000 / HOUR) * HOUR;
    return Array.from({ length: 24 }, (_, h) => ({ t: now - (23 - h) * HOUR, v: 10 + ((h + v) % 7) }));
  }
  return [];
}

/** One tick's changes: each answer has one chance in ten to be new. */
export function changeSome(): number {
  let changed = 0;
  for (const key of keys) {
    if (rnd() < 0.1) {
      versions.set(key, (versions.get(key) ?? 0) + 1);
      changed += 1;
    }
  }
  return changed;
}

/** The stubbed fetch: the answer of a path at its version, as the same text while unchanged. */
export async function fakeFetch(input: RequestInfo | URL): Promise<Response> {
  const url = new URL(String(input));
  // metrics differ by project only in their query; one version per project
  const key = url.pathname === "/api/metrics" ? url.pathname + "?" + url.searchParams.get("project") : url.pathname;
  if (!versions.has(key)) {
    versions.set(key, 0);
    keys.push(key);
  }
  const v = versions.get(key)!;
  let cached = texts.get(key);
  if (!cached || cached.version !== v) {
    cached = { version: v, text: JSON.stringify(answer(url.pathname, v)) };
    texts.set(key, cached);
  }
  return new Response(cached.text, { status: 200, headers: { "Content-Type": "application/json" } });
}

export const size = { projects: wall.rows.length, servers: wall.servers.length, resources: wall.rows.length * 20 };
