import type { Collector, CollectorHistory, HealthCollector } from "../../core/types/collector";
import type { Point } from "../../core/types/metric";
import type { Server, ServerDetail } from "../../core/types/server";
import { iso, rangeHours } from "../clock";
import { HOST_MEM_MB_PER_PCT } from "../data/collectors";
import type { StoredServer } from "../data/servers";
import { round1, windowOf } from "../series-math";
import { findProject, projectResources, type DemoState } from "../state";
import { boardTopology, collectorSummaries, firingCount, projectStatus } from "./project-facts";

/** Kinds that stand for the server itself or sit in front of it, left out of a server's projects. */
const OFF_SERVER_KINDS = new Set(["server", "cdn", "domain", "origin"]);

function healthOf(collector: Collector): HealthCollector {
  const { id, projectId, metricPrefix, interval, lastRun, lastValues, lastData } = collector;
  const health: HealthCollector = { id, projectId, metricPrefix, interval, lastRun, lastValues };
  if (lastData && !Array.isArray(lastData)) health.lastData = lastData;
  return health;
}

function serverOf(collector: Collector): string {
  return typeof collector.config.serverId === "string" ? collector.config.serverId : "";
}

/** The server record as answered: its linked collectors and its health collector filled in. */
export function serverRecord(state: DemoState, stored: StoredServer): Server {
  const { monitorId, ...server } = stored;
  const record: Server = {
    ...server,
    collectors: state.collectors.filter((c) => serverOf(c) === stored.id).map(({ id, name, type, status, message }) => ({ id, name, type, status, message })),
  };
  const monitor = monitorId ? state.collectors.find((c) => c.id === monitorId) : undefined;
  if (monitor) record.monitor = healthOf(monitor);
  return record;
}

export function serverList(state: DemoState): Server[] {
  return state.servers.map((s) => serverRecord(state, s));
}

function mustFind(state: DemoState, id: string): StoredServer {
  const server = state.servers.find((s) => s.id === id);
  if (!server) throw new Error("服务器不存在");
  return server;
}

/** Docker collectors watching containers on the server, in the server's projects. */
function samplesOf(state: DemoState, server: StoredServer): Collector[] {
  return state.collectors.filter((c) => c.type === "docker" && serverOf(c) === server.id && server.projectIds.includes(c.projectId));
}

export function serverDetail(state: DemoState, id: string): ServerDetail {
  const server = mustFind(state, id);
  return {
    server: serverRecord(state, server),
    projects: server.projectIds.flatMap((pid) => {
      const project = findProject(state, pid);
      if (!project) return [];
      return [
        {
          id: pid,
          name: project.name,
          status: projectStatus(state, pid),
          openAlerts: firingCount(state, pid),
          resources: projectResources(state, pid).filter((r) => r.serverId === id && !OFF_SERVER_KINDS.has(r.kind)),
          collectors: collectorSummaries(state, pid),
          topology: boardTopology(state, pid),
        },
      ];
    }),
    samples: samplesOf(state, server),
  };
}

/** Live polling samples the server's containers and its health collector now. */
export function serverLive(state: DemoState, id: string, now: number): ServerDetail {
  const server = mustFind(state, id);
  const sampled = samplesOf(state, server);
  const monitor = server.monitorId ? state.collectors.find((c) => c.id === server.monitorId) : undefined;
  if (monitor) sampled.push(monitor);
  const lastRun = iso(now);
  for (const collector of sampled) collector.lastRun = lastRun;
  return { ...serverDetail(state, id), live: { total: sampled.length, fresh: sampled.length, lastRun } };
}

const HISTORY_KEYS = ["cpu_pct", "mem_pct", "mem_used_mb", "disk_pct", "net_rx_kbps", "net_tx_kbps"] as const;

/** A container's curves follow its host's, scaled so that they end at the container's own readings. */
function containerSeries(state: DemoState, collector: Collector, server: StoredServer | undefined, now: number, hours: number): Record<string, Point[]> {
  const host = state.collectors.find((c) => c.id === server?.monitorId);
  if (!host) return {};
  const follow = (hostKey: string, key: string): Point[] => {
    const points = windowOf(state.metrics.points(host.projectId, host.metricPrefix + hostKey), now, hours);
    const last = points.length ? points[points.length - 1].v : 0;
    const own = collector.lastValues[key];
    return own === undefined || last === 0 ? [] : points.map((p) => ({ t: p.t, v: round1((p.v * own) / last) }));
  };
  return { cpu_pct: follow("cpu_pct", "cpu_pct"), mem_pct: follow("mem_pct", "mem_pct"), mem_mb: follow("mem_pct", "mem_mb") };
}

export function collectorHistory(state: DemoState, id: string, range: unknown, now: number): CollectorHistory {
  const collector = state.collectors.find((c) => c.id === id);
  if (!collector) throw new Error("采集器不存在");
  const server = state.servers.find((s) => s.id === serverOf(collector));
  const merged = server?.monitorId === collector.id ? { ...collector, ...healthOf(collector) } : collector;
  const hours = rangeHours(range);
  const window = (key: string): Point[] => windowOf(state.metrics.points(collector.projectId, collector.metricPrefix + key), now, hours);
  const series: Record<string, Point[]> = {};
  for (const key of HISTORY_KEYS) {
    series[key] = key === "mem_used_mb" ? window("mem_pct").map((p) => ({ t: p.t, v: round1(p.v * HOST_MEM_MB_PER_PCT) })) : window(key);
  }
  // Inbound traffic is not sampled on its own: it follows outbound, as the host's readings do.
  series.net_rx_kbps = series.net_tx_kbps.map((p) => ({ t: p.t, v: Math.round(p.v * 0.38) }));
  if (collector.type === "docker") Object.assign(series, containerSeries(state, collector, server, now, hours));
  return {
    ...merged,
    host: server?.name ?? "",
    project: findProject(state, collector.projectId)?.name ?? "",
    container: typeof collector.config.container === "string" ? collector.config.container : "",
    series,
    logs: [{ at: collector.lastRun, status: collector.lastStatus, durationMs: 380, message: collector.lastMessage }],
  };
}
