import { checkRange, field, useProject } from "../../core/query";
import { MapSkeleton } from "../../core/ui";
import { ArchitectureMap, boardTopology } from "../map";

const listOf = <T,>(value: unknown): T[] => (Array.isArray(value) ? (value as T[]) : []);

/**
 * The embedded architecture map of a widget's project, from the project answer: the summary's
 * resources and collectors, the servers, the full collectors as samples, and the topology of
 * the project's board.
 */
export function ResourcesCard({ projectId, range }: { projectId: string; range?: string }) {
  const project = useProject(projectId, checkRange(range));
  if (!projectId) return <p className="card-empty muted">暂无项目</p>;
  if (project.isPending) return <MapSkeleton height={220} />;
  if (project.isError) return <div className="notice error">{project.error.message}</div>;
  const answer = project.data;
  const name = field(answer, "summary", "project", "name");
  return (
    <ArchitectureMap
      resources={field(answer, "summary", "resources")}
      collectors={listOf(field(answer, "summary", "collectors"))}
      config={boardTopology(field(answer, "board"))}
      projectName={typeof name === "string" ? name : ""}
      servers={listOf(field(answer, "servers"))}
      samples={listOf(field(answer, "collectors"))}
      projectId={projectId}
    />
  );
}
