import type { Overview } from "../../core/types/overview";
import type { Project, ProjectDetail, ProjectSummary } from "../../core/types/project";
import type { TopologyAnswer } from "../../core/types/resource";
import { checkRange } from "../clock";
import { P1, P4 } from "../data/ids";
import { findProject, projectCollectors, projectResources, type DemoState } from "../state";
import { overviewBoard, projectBoard } from "./boards";
import { boardTopology, collectorSummaries, firingCount, projectStatus } from "./project-facts";
import { serverRecord } from "./servers";
import { countTasks } from "./tasks";

/** Address the task report interface is shown with; the project id follows. */
export const INGEST_BASE = "https://ops.demo.example/api/ingest/";

function mustFind(state: DemoState, id: string): Project {
  const project = findProject(state, id);
  if (!project) throw new Error("项目不存在");
  return project;
}

export function projectSummary(state: DemoState, project: Project, now: number): ProjectSummary {
  const pinned = projectBoard(state, project.id, now).filter((w) => w.pinned);
  const recent = state.tasks.filter((t) => t.projectId === project.id && Date.parse(t.updatedAt) / 1000 > now - 86400);
  const summary: ProjectSummary = {
    project,
    status: projectStatus(state, project.id),
    resources: projectResources(state, project.id),
    collectors: collectorSummaries(state, project.id),
    openAlerts: firingCount(state, project.id),
    tasks24h: countTasks(recent),
    pinned,
    pinnedData: pinned,
  };
  const lastActivity = state.activity.find((a) => a.projectId === project.id);
  if (lastActivity) summary.lastActivity = lastActivity;
  return summary;
}

export function projectSummaries(state: DemoState, now: number): ProjectSummary[] {
  return state.projects.map((p) => projectSummary(state, p, now));
}

function countBy<T>(items: readonly T[], key: (item: T) => string): Record<string, number> {
  const counts: Record<string, number> = {};
  for (const item of items) counts[key(item)] = (counts[key(item)] ?? 0) + 1;
  return counts;
}

export function overview(state: DemoState, now: number): Overview {
  const summaries = projectSummaries(state, now);
  const firing = state.alerts.filter((a) => a.status === "firing");
  return {
    kpi: {
      projects: state.projects.length,
      projectStatus: countBy(summaries, (s) => s.status),
      servers: state.servers.length,
      serverStatus: countBy(state.servers, (s) => s.status),
      openAlerts: firing.length,
      criticalAlerts: firing.filter((a) => a.severity === "critical").length,
      tasks24h: countTasks(state.tasks.filter((t) => Date.parse(t.updatedAt) / 1000 > now - 86400)),
      collectors: { ...countBy(state.collectors, (c) => c.status), total: state.collectors.length },
    },
    projects: summaries.map((s) => {
      const { ingestToken: _token, ...project } = s.project;
      return { ...s, project: { ...project, memory: "", memorySources: [] } };
    }),
    board: overviewBoard(state, now, "24h"),
    activity: state.activity,
    alerts: state.alerts.filter((a) => a.status !== "resolved"),
    servers: state.servers.map(({ id, name, status, host }) => ({ id, name, status, host })),
  };
}

export function projectDetail(state: DemoState, id: string, rangeIn: unknown, now: number): ProjectDetail {
  const project = mustFind(state, id);
  const range = checkRange(rangeIn);
  return {
    summary: projectSummary(state, project, now),
    collectors: projectCollectors(state, id),
    rules: state.rules[id] ?? [],
    actions: state.actions[id] ?? [],
    alerts: state.alerts.filter((a) => a.projectId === id),
    servers: state.servers.filter((s) => s.projectIds.includes(id)).map((s) => serverRecord(state, s)),
    board: projectBoard(state, id, now, range),
    metrics: state.metrics.names(id),
    ingestUrl: INGEST_BASE + id,
  };
}

/** Live polling: every enabled collector other than a push one samples live. */
export function projectLive(state: DemoState, id: string, range: unknown, now: number): ProjectDetail {
  const detail = projectDetail(state, id, range, now);
  const count = detail.collectors.filter((c) => c.enabled && c.type !== "push").length;
  return { ...detail, live: { total: count, fresh: count, lastRun: new Date(now * 1000).toISOString() } };
}

/**
 * The topology answer: the architecture widget's topology; the two web projects read daily totals
 * off, and one without an architecture widget gets a "网站" group around its front end and its traffic.
 */
export function topologyAnswer(state: DemoState, project: string): TopologyAnswer {
  let topology = boardTopology(state, project);
  if (project === P1 || project === P4) {
    if (topology) topology = { ...topology, daily_totals: false };
    else {
      const front = projectResources(state, project).find((r) => r.kind === "frontend");
      const traffic = state.metrics.names(project).find((m) => m.includes("traffic"));
      topology = {
        groups: [{ name: "网站", resource_ids: front ? [front.id] : [], ...(traffic ? { traffic_metric: traffic } : {}) }],
        links: [],
        daily_totals: false,
      };
    }
  }
  return {
    topology,
    collectors: projectCollectors(state, project).map((c) => ({
      id: c.id,
      name: c.name,
      type: c.type,
      enabled: c.enabled,
      status: c.status,
      resource_id: c.resourceId,
      server_id: typeof c.config.serverId === "string" ? c.config.serverId : "",
    })),
  };
}
