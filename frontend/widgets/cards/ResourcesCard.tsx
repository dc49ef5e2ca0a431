import { Network } from "lucide-react";
import { EmptyState, MapSkeleton } from "../../core/ui";
import { useProject } from "../../core/query";

// PENDING: the architecture map is built in projects/map and is not on the main branch yet. Until
// it lands this card reads the project answer as it will and shows an empty state where the map
// goes; nothing stands in for the map.

/** The embedded architecture map of a widget's project. */
export function ResourcesCard({ projectId, range = "24h" }: { projectId: string; range?: string }) {
  const project = useProject(projectId, range);
  if (!projectId) return <p className="card-empty muted">暂无项目</p>;
  if (project.isPending) return <MapSkeleton height={220} />;
  if (project.isError) return <div className="notice error">{project.error.message}</div>;
  return <EmptyState icon={Network} title="架构图暂不可用" text="架构图模块尚未接入此版本。" />;
}
