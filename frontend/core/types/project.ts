import { activityCheck, type Activity } from "./activity";
import { alertCheck, thresholdRuleCheck, type Alert, type ThresholdRule } from "./alert";
import { collectorCheck, collectorSummaryCheck, type Collector, type CollectorSummary } from "./collector";
import { resourceCheck, type Resource } from "./resource";
import { liveStateCheck, serverCheck, type LiveState, type Server } from "./server";
import { list, num, object, optional, str, type Shape } from "./shape";
import { statusCheck, type Status } from "./status";
import { taskCountsCheck, type TaskCounts } from "./task";
import { widgetCheck, type Widget } from "./widget";

/** A file that was read into the project memory. */
export interface MemorySource {
  path: string;
  serverId: string;
  bytes: number;
  loadedAt: string;
}

/** The project record. The overview leaves out `ingestToken` and empties the memory. */
export interface Project {
  id: string;
  name: string;
  description: string;
  tags: string[];
  color: string;
  order: number;
  /** Markdown operations handbook. */
  memory: string;
  memorySources: MemorySource[];
  /** Report key of the task report interface. */
  ingestToken?: string;
  createdAt: string;
  updatedAt: string;
}

/** One project row of the overview and the projects list. */
export interface ProjectSummary {
  project: Project;
  status: Status;
  resources: Resource[];
  collectors: CollectorSummary[];
  /** Number of firing alerts. */
  openAlerts: number;
  tasks24h: TaskCounts;
  pinned: Widget[];
  pinnedData: Widget[];
  lastActivity?: Activity;
}

/** A named command with an optional precondition. */
export interface ProjectAction {
  id: string;
  name: string;
  description: string;
  target: string;
  command: string;
  /** "no_running_tasks" or "none". */
  guard: string;
  guardGroup?: string;
  lastResult?: string;
  lastRun?: string;
}

/** GET /api/projects/{id}?range=… (and POST …/live, which adds `live`). */
export interface ProjectDetail {
  summary: ProjectSummary;
  collectors: Collector[];
  rules: ThresholdRule[];
  actions: ProjectAction[];
  alerts: Alert[];
  servers: Server[];
  board: Widget[];
  metrics: string[];
  ingestUrl: string;
  live?: LiveState;
}

export const memorySourceShape: Shape<MemorySource> = { path: str, serverId: str, bytes: num, loadedAt: str };

export const projectShape: Shape<Project> = {
  id: str,
  name: str,
  description: str,
  tags: list(str),
  color: str,
  order: num,
  memory: str,
  memorySources: list(object<MemorySource>(memorySourceShape)),
  ingestToken: optional(str),
  createdAt: str,
  updatedAt: str,
};
export const projectCheck = object<Project>(projectShape);

export const projectSummaryShape: Shape<ProjectSummary> = {
  project: projectCheck,
  status: statusCheck,
  resources: list(resourceCheck),
  collectors: list(collectorSummaryCheck),
  openAlerts: num,
  tasks24h: taskCountsCheck,
  pinned: list(widgetCheck),
  pinnedData: list(widgetCheck),
  lastActivity: optional(activityCheck),
};
export const projectSummaryCheck = object<ProjectSummary>(projectSummaryShape);

export const projectActionShape: Shape<ProjectAction> = {
  id: str,
  name: str,
  description: str,
  target: str,
  command: str,
  guard: str,
  guardGroup: optional(str),
  lastResult: optional(str),
  lastRun: optional(str),
};

export const projectDetailShape: Shape<ProjectDetail> = {
  summary: projectSummaryCheck,
  collectors: list(collectorCheck),
  rules: list(thresholdRuleCheck),
  actions: list(object<ProjectAction>(projectActionShape)),
  alerts: list(alertCheck),
  servers: list(serverCheck),
  board: list(widgetCheck),
  metrics: list(str),
  ingestUrl: str,
  live: optional(liveStateCheck),
};
