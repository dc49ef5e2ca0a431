import { lazy, Suspense } from "react";
import { field, type ProjectAnswer } from "../../core/query/answers";
import { ConversationSkeleton, ListSkeleton } from "../../core/ui";
import { ProjectAlertsTab } from "../alerts";
import { CollectorsTab } from "../collectors";
import { MemoryTab } from "../memory";
import { ResourcesTab } from "../resources";
import { ProjectTasksTab } from "../tasks";
import type { TabId } from "./address";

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

/** Every tab but the board, each showing its own feature. */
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
  }
}
