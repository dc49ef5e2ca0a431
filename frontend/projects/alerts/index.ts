// The alert centre page is the default export of AlertCentrePage.tsx, loaded lazily by the routes.

/**
 * A project's alerts tab. Props: `project`, the whole project answer (GET /api/projects/{id}),
 * of which it reads `summary.project.id`, `alerts` and `rules`. Acknowledging and closing mark
 * the project, overview and alert reads stale; deleting a rule (after asking) marks the project.
 * "让 Agent 排查" navigates to `/projects/{id}/agent` with the navigation state `{ draft }`.
 */
export { ProjectAlertsTab, type ProjectAlertsTabProps } from "./ProjectAlertsTab";
export { investigationDraft } from "./alert-view";
