import { useLocation } from "react-router-dom";
import { paletteIntent } from "../core/palette/intent";
import { ConversationView } from "./ConversationView";

/** The global Agent page (/agent): the conversation of no project, filling the page. */
export default function AgentPage() {
  const location = useLocation();
  const intent = paletteIntent(location.state);
  // A session chosen in the palette (remembered for the scope before coming here) or a new one:
  // a conversation of its own, which starts from that choice.
  return (
    <div className="agent-page-box">
      <ConversationView key={intent ? location.key : "agent"} startNew={intent === "new-session"} />
    </div>
  );
}
