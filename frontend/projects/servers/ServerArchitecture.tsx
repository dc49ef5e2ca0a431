import { Network } from "lucide-react";
import { useMemo, useState } from "react";
import type { Collector, CollectorSummary } from "../../core/types/collector";
import { PanelBoundary } from "../../core/ui";
import { ArchitectureMap, serverMapMerge } from "../../widgets/map";
import type { DetailProject } from "./read-detail";

export interface ServerArchitectureProps {
  serverId: string;
  projects: readonly DetailProject[];
  samples: readonly unknown[];
}

/** The resources of the server's projects that run on it, as one map, optionally for one project. */
export function ServerArchitecture({ serverId, projects, samples }: ServerArchitectureProps) {
  const [choice, setChoice] = useState("");
  // A choice of a project the answer no longer lists falls back to all projects.
  const chosen = projects.some((p) => p.id === choice) ? choice : "";
  const shown = useMemo(() => (chosen ? projects.filter((p) => p.id === chosen) : projects), [projects, chosen]);
  const merged = useMemo(() => serverMapMerge(serverId, shown), [serverId, shown]);
  const collectors = useMemo(() => shown.flatMap((p) => p.collectors) as CollectorSummary[], [shown]);

  return (
    <section className="panel host-section" aria-labelledby="host-arch-title">
      <div className="host-section-head">
        <h2 id="host-arch-title">
          <Network size={16} aria-hidden />
          服务器架构
        </h2>
        {projects.length > 1 && (
          <select className="select" aria-label="筛选项目架构" value={chosen} onChange={(e) => setChoice(e.target.value)}>
            <option value="">全部项目</option>
            {projects.map((p) => (
              <option key={p.id} value={p.id}>
                {p.name}
              </option>
            ))}
          </select>
        )}
      </div>
      {merged.resources.length === 0 ? (
        <p className="muted">暂无架构节点。在项目的「链路与资源」中关联这台服务器后，这里会自动汇总。</p>
      ) : (
        <div className="host-map">
          <PanelBoundary resetKey={merged}>
            <ArchitectureMap
              key={serverId + "/" + chosen}
              resources={merged.resources}
              config={merged.config}
              collectors={collectors}
              samples={samples as Collector[]}
              projectId={chosen || undefined}
              onServer
            />
          </PanelBoundary>
        </div>
      )}
    </section>
  );
}
