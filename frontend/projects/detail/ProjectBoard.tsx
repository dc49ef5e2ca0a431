import { LayoutGrid } from "lucide-react";
import { useCallback, useMemo, useState } from "react";
import type { ProjectAnswer } from "../../core/query/answers";
import { EmptyState } from "../../core/ui";
import { CardGrid, WidgetPanel, type CardWidget } from "../../widgets/cards";
import { RankingEditor, renderWidgetEditor } from "../../widgets/editor";
import { PanelBoundary } from "../../widgets/host-monitoring";
import type { TabId } from "./address";
import { ArchitecturePanel } from "./ArchitecturePanel";
import { assembleBoard } from "./board";
import { FactsPanel } from "./FactsPanel";
import { TrafficPanel } from "./TrafficPanel";
import { useWidgetActions } from "./widget-actions";

export interface ProjectBoardProps {
  project: ProjectAnswer;
  projectId: string;
  range: string;
  onTab: (tab: TabId) => void;
}

/** The board tab: architecture and facts, the trends row, then the widget grid. */
export function ProjectBoard({ project, projectId, range, onTab }: ProjectBoardProps) {
  const layout = useMemo(() => assembleBoard(project.board), [project.board]);
  const actions = useWidgetActions();
  const { trafficWidget, featuredWidget } = layout;
  const [ranking, setRanking] = useState<CardWidget | null>(null);
  const editRanking = useCallback((widget: CardWidget) => setRanking(widget), []);

  return (
    <div className="project-board">
      <div className={layout.overview.className} style={layout.overview.style}>
        <ArchitecturePanel
          project={project}
          topologyWidget={layout.topologyWidget}
          topology={layout.topology}
          bodyHeight={layout.overview.bodyHeight}
          onResources={() => onTab("resources")}
        />
        <PanelBoundary>
          <FactsPanel project={project} onTab={onTab} />
        </PanelBoundary>
      </div>
      {layout.trends ? (
        <div className={layout.trends.className} style={layout.trends.style}>
          {featuredWidget ? <WidgetPanel widget={featuredWidget} onPin={actions.pin} renderEditor={renderWidgetEditor} /> : null}
          {trafficWidget ? <WidgetPanel widget={trafficWidget} onDelete={actions.removeTraffic} renderEditor={renderWidgetEditor} /> : null}
          {layout.trafficPanel ? (
            <PanelBoundary>
              <TrafficPanel topology={layout.topology} projectId={projectId} range={range} />
            </PanelBoundary>
          ) : null}
        </div>
      ) : null}
      {layout.empty ? (
        <div className="panel">
          <EmptyState
            icon={LayoutGrid}
            title="面板还是空的"
            text="面板由 Agent 根据你的需求生成：数值、趋势图、在线状态、任务进度，甚至自定义 React 组件。例如“给我看最近 24 小时访问人数和流量，后端容器内存，以及 skill 任务完成情况”。"
            action={
              <button type="button" className="button primary" onClick={() => onTab("agent")}>
                让 Agent 搭面板
              </button>
            }
          />
        </div>
      ) : (
        <CardGrid label="项目面板组件">
          {layout.grid.map((widget, i) => (
            <WidgetPanel
              key={typeof widget.id === "string" ? widget.id : "at-" + i}
              widget={widget}
              onPin={actions.pin}
              onResize={actions.resize}
              onDelete={actions.remove}
              onEdit={widget.type === "ranking" ? editRanking : undefined}
              renderEditor={renderWidgetEditor}
            />
          ))}
        </CardGrid>
      )}
      {ranking ? <RankingEditor widget={ranking} projectId={projectId} project={project} onClose={() => setRanking(null)} /> : null}
    </div>
  );
}
