import { ChevronRight, Network } from "lucide-react";
import type { ProjectAnswer } from "../../core/query/answers";
import type { Topology } from "../../core/types/resource";
import { CardBody, viewSettings, type CardWidget } from "../../widgets/cards";
import { PanelBoundary } from "../../widgets/host-monitoring";
import { ArchitectureMap } from "../../widgets/map";

export interface ArchitecturePanelProps {
  project: ProjectAnswer;
  topologyWidget?: CardWidget;
  topology: Topology | null;
  bodyHeight?: number;
  onResources: () => void;
}

const list = <T,>(value: T[] | undefined): T[] | undefined => (Array.isArray(value) ? value : undefined);

/** The project's architecture: the topology widget's own display code, else the resource map. */
export function ArchitecturePanel({ project, topologyWidget, topology, bodyHeight, onResources }: ArchitecturePanelProps) {
  const summary = project.summary ?? ({} as Partial<ProjectAnswer["summary"]>);
  const code = topologyWidget !== undefined && viewSettings(topologyWidget.config).code !== undefined;
  const info = summary.project ?? ({} as Partial<ProjectAnswer["summary"]["project"]>);
  return (
    <section className="panel architecture" aria-label="项目架构">
      <header className="panel-head">
        <h2 className="panel-title">
          <Network size={16} aria-hidden />
          项目架构
        </h2>
        <button type="button" className="button ghost small" onClick={onResources}>
          链路与资源
          <ChevronRight size={15} aria-hidden />
        </button>
      </header>
      <div className="architecture-body" style={bodyHeight ? { height: bodyHeight, overflow: "auto" } : undefined}>
        <PanelBoundary>
          {code && topologyWidget ? (
            <CardBody widget={topologyWidget} />
          ) : (
            <ArchitectureMap
              projectId={typeof info.id === "string" ? info.id : undefined}
              projectName={typeof info.name === "string" ? info.name : ""}
              servers={list(project.servers)}
              samples={list(project.collectors)}
              config={topology ?? undefined}
              resources={summary.resources}
              collectors={list(summary.collectors)}
            />
          )}
        </PanelBoundary>
      </div>
    </section>
  );
}
