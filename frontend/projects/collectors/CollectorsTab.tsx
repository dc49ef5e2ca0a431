import { Radar } from "lucide-react";
import { useMemo } from "react";
import { field, type ProjectAnswer } from "../../core/query";
import { EmptyState, PanelBoundary, uniqueKeys } from "../../core/ui";
import { readCollectors } from "./collector-view";
import { CollectorRow } from "./CollectorRow";
import { SourceButton } from "./SourceButton";
import "./collectors.css";

export interface CollectorsTabProps {
  /** The project answer; its `collectors` are read defensively. */
  project: ProjectAnswer;
  projectId: string;
  /** Switches to the project's Agent tab. */
  onAgent: () => void;
}

/** The custom data source button, then one row per collector (or the way to have the Agent set some up). */
export function CollectorsTab({ project, projectId, onAgent }: CollectorsTabProps) {
  const collectors = useMemo(() => readCollectors(field(project, "collectors")), [project]);
  const keys = useMemo(() => uniqueKeys(collectors.map((c) => c.id)), [collectors]);
  return (
    <div className="project-collectors">
      <SourceButton projectId={projectId} />
      <PanelBoundary resetKey={project}>
        {collectors.length === 0 ? (
          <div className="panel">
            <EmptyState
              icon={Radar}
              title="还没有采集器"
              text="采集器周期运行（默认每 5 分钟）：HTTP 探测、服务器健康、Docker 容器、调用已登录 CLI 的命令，或者等待业务系统推送。"
              action={
                <button type="button" className="button primary" onClick={onAgent}>
                  让 Agent 配置
                </button>
              }
            />
          </div>
        ) : (
          <ul className="panel row-list collector-list" aria-label="采集器">
            {collectors.map((collector, i) => (
              <CollectorRow key={keys[i]} collector={collector} projectId={projectId} />
            ))}
          </ul>
        )}
      </PanelBoundary>
    </div>
  );
}
