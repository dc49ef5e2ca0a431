/**
 * A project's resources tab. Props: `project`, the project answer (GET /api/projects/{id}), of
 * which it reads `summary.resources`, `summary.collectors`, `servers`, `collectors` and the board's
 * topology: the architecture map above a table of the resources, each removable
 * (DELETE /api/resources/{id}) after asking, a shared one saying how many projects share it.
 */
export { ResourcesTab, type ResourcesTabProps } from "./ResourcesTab";
