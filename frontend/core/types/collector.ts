import { pointsCheck, type Point } from "./metric";
import { anyValue, bool, dict, list, num, object, optional, str, type Shape } from "./shape";

/** "command", "http", "docker", "server", "ssh_command", "push" or another kind. */
export type CollectorType = string;

/** Kind-specific settings; the keys the client reads are named. */
export interface CollectorConfig {
  command?: string;
  url?: string;
  /** "source" marks a custom script data source. */
  editor?: string;
  serverId?: string;
  container?: string;
  [key: string]: unknown;
}

/** One disk of a host's last collection. */
export interface DiskInfo {
  device: string;
  mount: string;
  totalGb: number;
  usedGb: number;
  pct: number;
  /** May hold "runtime" (container runtime storage) and "volume". */
  roles: string[];
  volumes?: string[];
  directories?: string[];
}

/** The free-form `lastData` of a collector; hosts report disks, detail collectors rows. */
export interface CollectorLastData {
  disks?: DiskInfo[];
  matchedContainer?: string;
  [key: string]: unknown;
}

/** The full collector record (project answer's `collectors`, server samples). */
export interface Collector {
  id: string;
  projectId: string;
  name: string;
  type: CollectorType;
  /** Mirrors `lastStatus`. */
  status: string;
  /** Mirrors `lastMessage`. */
  message: string;
  lastStatus: string;
  lastMessage: string;
  lastRun: string;
  interval: number;
  enabled: boolean;
  metricPrefix: string;
  config: CollectorConfig;
  lastDurationMs: number;
  /** Readings of the last run, by metric name without the prefix. */
  lastValues: Record<string, number>;
  /** Rows (an array of records) or host data (disks). */
  lastData?: CollectorLastData | Record<string, unknown>[];
  failCount: number;
  resourceId: string;
}

/** A collector as summaries list it (project lanes, map lamps). */
export interface CollectorSummary {
  id: string;
  name: string;
  type: CollectorType;
  resourceId: string;
  status: string;
  message: string;
  lastRun: string;
}

/** A server's health collector as the server record carries it. */
export interface HealthCollector {
  id: string;
  projectId: string;
  metricPrefix: string;
  interval: number;
  lastRun: string;
  lastValues: Record<string, number>;
  lastData?: CollectorLastData;
}

export interface CollectorLog {
  at: string;
  status: string;
  durationMs: number;
  message: string;
}

/** GET /api/collectors/{id}/history: the collector (merged with its server's monitor) and its history. */
export interface CollectorHistory extends Collector {
  host: string;
  project: string;
  container: string;
  series: Record<string, Point[]>;
  logs: CollectorLog[];
}

export const diskInfoShape: Shape<DiskInfo> = {
  device: str,
  mount: str,
  totalGb: num,
  usedGb: num,
  pct: num,
  roles: list(str),
  volumes: optional(list(str)),
  directories: optional(list(str)),
};

const lastDataCheck = anyValue;

export const collectorShape: Shape<Collector> = {
  id: str,
  projectId: str,
  name: str,
  type: str,
  status: str,
  message: str,
  lastStatus: str,
  lastMessage: str,
  lastRun: str,
  interval: num,
  enabled: bool,
  metricPrefix: str,
  config: dict(anyValue),
  lastDurationMs: num,
  lastValues: dict(num),
  lastData: optional(lastDataCheck),
  failCount: num,
  resourceId: str,
};
export const collectorCheck = object<Collector>(collectorShape);

export const collectorSummaryShape: Shape<CollectorSummary> = {
  id: str,
  name: str,
  type: str,
  resourceId: str,
  status: str,
  message: str,
  lastRun: str,
};
export const collectorSummaryCheck = object<CollectorSummary>(collectorSummaryShape);

export const healthCollectorShape: Shape<HealthCollector> = {
  id: str,
  projectId: str,
  metricPrefix: str,
  interval: num,
  lastRun: str,
  lastValues: dict(num),
  lastData: optional(object<Pick<CollectorLastData, "disks">>({ disks: optional(list(object<DiskInfo>(diskInfoShape))) })),
};
export const healthCollectorCheck = object<HealthCollector>(healthCollectorShape);

export const collectorLogShape: Shape<CollectorLog> = { at: str, status: str, durationMs: num, message: str };

export const collectorHistoryShape: Shape<CollectorHistory> = {
  ...collectorShape,
  host: str,
  project: str,
  container: str,
  series: dict(pointsCheck),
  logs: list(object<CollectorLog>(collectorLogShape)),
};
