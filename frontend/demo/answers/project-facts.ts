import type { CollectorSummary } from "../../core/types/collector";
import type { Topology } from "../../core/types/resource";
import type { Status } from "../../core/types/status";
import { projectCollectors, type DemoState } from "../state";

export function collectorSummaries(state: DemoState, project: string): CollectorSummary[] {
  return projectCollectors(state, project).map(({ id, name, type, resourceId, status, message, lastRun }) => ({
    id,
    name,
    type,
    resourceId,
    status,
    message,
    lastRun,
  }));
}

export function projectStatus(state: DemoState, project: string): Status {
  return state.statuses.get(project) ?? "unknown";
}

export function firingCount(state: DemoState, project: string): number {
  return state.alerts.filter((a) => a.projectId === project && a.status === "firing").length;
}

/** The topology of the project's architecture widget, if it has one. */
export function boardTopology(state: DemoState, project: string): Topology | null {
  const widget = (state.boards.get(project) ?? []).find((w) => w.type === "resources" && w.config.topology);
  return widget ? (widget.config.topology as Topology) : null;
}
