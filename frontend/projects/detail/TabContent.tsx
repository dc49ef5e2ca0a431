import { lazy, Suspense } from "react";
import { field, type ProjectAnswer } from "../../core/query/answers";
import { Radar } from "lucide-react";
import { ConversationSkeleton, EmptyState, ListSkeleton } from "../../core/ui";
import { ProjectAlertsTab } from "../alerts";
import { ProjectTasksTab } from "../tasks";
import type { TabId } from "./address";
import { TabPlaceholder } from "./TabPlaceholder";

export interface TabContentProps {
  tab: Exclude<TabId, "board">;
  project: ProjectAnswer;
  projectId: string;
  onTab: (tab: TabId) => void;
  /** The Agent tab's initial draft, from the navigation state that opened the page. */
  draft?: string;
}

// The conversation brings its transcript and composer along: loaded when the tab is first opened.
const ProjectAgentTab = lazy(() => import("../../agent").then((m) => ({ default: m.ProjectAgentTab })));
const DeliveryTab = lazy(() => import("../../delivery").then((m) => ({ default: m.DeliveryTab })));

const LABELS: Record<TabContentProps["tab"], string> = {
  resources: "链路与资源",
  collectors: "采集器",
  tasks: "业务任务",
  alerts: "告警",
  delivery: "仓库与工单",
  memory: "记忆与规则",
  agent: "Agent",
};

/** Every tab but the board: each shows its own feature, or its marked placeholder until that lands. */
export function TabContent({ tab, project, projectId, onTab, draft }: TabContentProps) {
  const name = field(project, "summary", "project", "name");
  switch (tab) {
    case "alerts":
      return <ProjectAlertsTab project={project} />;
    case "tasks":
      return <ProjectTasksTab key={projectId} project={project} />;
    case "collectors": {
      const collectors = field(project, "collectors");
      if (Array.isArray(collectors) && collectors.length > 0) return <TabPlaceholder key={tab + projectId} label={LABELS[tab]} />;
      return (
        <div className="panel">
          <EmptyState
            icon={Radar}
            title="还没有采集器"
            text="采集器周期运行（默认每 5 分钟）：HTTP 探测、服务器健康、Docker 容器、调用已登录 CLI 的命令，或者等待业务系统推送。"
            action={
              <button type="button" className="button primary" onClick={() => onTab("agent")}>
                让 Agent 配置
              </button>
            }
          />
        </div>
      );
    }
    case "delivery":
      return (
        <Suspense fallback={<ListSkeleton rows={4} />}>
          <DeliveryTab key={projectId} projectId={projectId} project={project} />
        </Suspense>
      );
    case "agent":
      return (
        <div key={projectId} className="panel agent-embed">
          <Suspense fallback={<ConversationSkeleton />}>
            <ProjectAgentTab projectId={projectId} projectName={typeof name === "string" ? name : undefined} initialDraft={draft} />
          </Suspense>
        </div>
      );
    default:
      return <TabPlaceholder key={tab + projectId} label={LABELS[tab]} />;
  }
}
