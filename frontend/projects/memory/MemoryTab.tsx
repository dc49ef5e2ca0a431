import { field, type ProjectAnswer } from "../../core/query";
import { PanelBoundary } from "../../core/ui";
import { unfinishedTasks } from "../actions";
import { ActionsPanel } from "./ActionsPanel";
import { MemoryPanel } from "./MemoryPanel";
import { memoryOf } from "./memory-view";
import "./memory.css";

export interface MemoryTabProps {
  /** The project answer; its memory, memory sources, actions and task counts are read defensively. */
  project: ProjectAnswer;
  projectId: string;
  /** Switches to the project's Agent tab. */
  onAgent: () => void;
}

/** The operations handbook beside the actions derived from it. */
export function MemoryTab({ project, projectId, onAgent }: MemoryTabProps) {
  return (
    <div className="split memory-tab">
      <PanelBoundary resetKey={project}>
        <MemoryPanel
          projectId={projectId}
          memory={memoryOf(field(project, "summary", "project", "memory"))}
          sources={field(project, "summary", "project", "memorySources")}
          onAgent={onAgent}
        />
      </PanelBoundary>
      <PanelBoundary resetKey={project}>
        <ActionsPanel actions={field(project, "actions")} unfinished={unfinishedTasks(field(project, "summary", "tasks24h"))} />
      </PanelBoundary>
    </div>
  );
}
