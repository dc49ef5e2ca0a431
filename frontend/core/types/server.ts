import { collectorCheck, collectorSummaryCheck, healthCollectorCheck, type Collector, type CollectorSummary, type HealthCollector } from "./collector";
import { resourceCheck, topologyCheck, type Resource, type Topology } from "./resource";
import { list, nullable, num, object, optional, str, type Shape } from "./shape";
import { statusCheck, type Status } from "./status";

export interface ServerFacts {
  os?: string;
  cpus?: number;
  memMb?: number;
  containers?: number;
  arch?: string;
}

/** A collector linked to a server, as the server record lists it. */
export interface ServerCollector {
  id: string;
  name: string;
  type: string;
  status: string;
  message: string;
}

/** `collectors` and `projectIds` are what links a server to its projects. */
export interface Server {
  id: string;
  name: string;
  host: string;
  port: number;
  user: string;
  /** "local" (the machine running the server), "key" or anything else (password). */
  authType: string;
  status: Status;
  facts: ServerFacts;
  tags: string[];
  lastSeen: string;
  lastError: string;
  projectIds: string[];
  collectors: ServerCollector[];
  monitor?: HealthCollector;
}

/** Live polling state of a project or server answer. */
export interface LiveState {
  total: number;
  fresh: number;
  lastRun: string;
}

/** One project of a server detail answer, reduced to what runs on that server. */
export interface ServerProject {
  id: string;
  name: string;
  status: Status;
  openAlerts: number;
  resources: Resource[];
  collectors: CollectorSummary[];
  topology: Topology | null;
}

/** GET /api/servers/{id} (and POST …/live, which adds `live`). */
export interface ServerDetail {
  server: Server;
  projects: ServerProject[];
  samples: Collector[];
  live?: LiveState;
}

/** A server as the overview lists it. */
export interface OverviewServer {
  id: string;
  name: string;
  status: Status;
  host: string;
}

export const serverFactsShape: Shape<ServerFacts> = {
  os: optional(str),
  cpus: optional(num),
  memMb: optional(num),
  containers: optional(num),
  arch: optional(str),
};

export const serverCollectorShape: Shape<ServerCollector> = { id: str, name: str, type: str, status: str, message: str };

export const serverShape: Shape<Server> = {
  id: str,
  name: str,
  host: str,
  port: num,
  user: str,
  authType: str,
  status: statusCheck,
  facts: object<ServerFacts>(serverFactsShape),
  tags: list(str),
  lastSeen: str,
  lastError: str,
  projectIds: list(str),
  collectors: list(object<ServerCollector>(serverCollectorShape)),
  monitor: optional(healthCollectorCheck),
};
export const serverCheck = object<Server>(serverShape);

export const liveStateShape: Shape<LiveState> = { total: num, fresh: num, lastRun: str };
export const liveStateCheck = object<LiveState>(liveStateShape);

export const serverProjectShape: Shape<ServerProject> = {
  id: str,
  name: str,
  status: statusCheck,
  openAlerts: num,
  resources: list(resourceCheck),
  collectors: list(collectorSummaryCheck),
  topology: nullable(topologyCheck),
};

export const serverDetailShape: Shape<ServerDetail> = {
  server: serverCheck,
  projects: list(object<ServerProject>(serverProjectShape)),
  samples: list(collectorCheck),
  live: optional(liveStateCheck),
};

export const overviewServerShape: Shape<OverviewServer> = { id: str, name: str, status: statusCheck, host: str };
