import { lazy, Suspense } from "react";
import { field, type ProjectAnswer } from "../../core/query/answers";
import { ConversationSkeleton } from "../../core/ui";
import { ProjectAlertsTab } from "../alerts";
import { CollectorsTab } from "../collectors";
import { MemoryTab } from "../memory";
import { ResourcesTab } from "../resources";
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
    case "collectors":
      return <CollectorsTab key={projectId} project={project} projectId={projectId} onAgent={() => onTab("agent")} />;
    case "resources":
      return <ResourcesTab project={project} />;
    case "memory":
      return <MemoryTab key={projectId} project={project} projectId={projectId} onAgent={() => onTab("agent")} />;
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
