import { ConversationView } from "./ConversationView";

export interface ProjectAgentTabProps {
  projectId: string;
  projectName?: string;
  /** The navigation state's `draft` (an investigation handed over from the alerts tab). */
  initialDraft?: string;
}

/** A project's Agent tab: that project's conversation in a box sized to the tab. */
export function ProjectAgentTab({ projectId, projectName, initialDraft }: ProjectAgentTabProps) {
  return (
    <div className="agent-tab-box">
      <ConversationView key={projectId} projectId={projectId} projectName={projectName} initialDraft={initialDraft} />
    </div>
  );
}
