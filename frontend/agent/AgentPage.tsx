import { ConversationView } from "./ConversationView";

/** The global Agent page (/agent): the conversation of no project, filling the page. */
export default function AgentPage() {
  return (
    <div className="agent-page-box">
      <ConversationView />
    </div>
  );
}
