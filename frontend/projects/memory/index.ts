/**
 * A project's memory tab. Props: `project`, the project answer (GET /api/projects/{id}), of which
 * it reads `summary.project.memory` and `memorySources`, `actions` and `summary.tasks24h`;
 * `projectId`; `onAgent`, which switches to the Agent tab. Saving sends PATCH /api/projects/{id}
 * with `memory`, asking first when the stored memory changed since editing began; leaving with
 * unsaved text asks first.
 */
export { MemoryTab, type MemoryTabProps } from "./MemoryTab";
export { stripSourceComments } from "./strip-sources";

/** The handbook panel alone (the runbook bench renders it). */
export { MemoryPanel, type MemoryPanelProps } from "./MemoryPanel";
