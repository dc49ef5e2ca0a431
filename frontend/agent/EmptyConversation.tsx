import { Sparkles } from "lucide-react";
import { chipsFor } from "./chips";

/** The welcome of a conversation without items, with the scope's suggestion chips. */
export function EmptyConversation({
  projectId,
  projectName,
  disabled,
  onChip,
}: {
  projectId: string;
  projectName: string;
  disabled: boolean;
  onChip: (prompt: string) => void;
}) {
  return (
    <div className="agent-welcome">
      <span className="agent-welcome-icon">
        <Sparkles size={22} aria-hidden />
      </span>
      <h2>{projectName || "今天想查什么？"}</h2>
      <p>查看运行状况、定位异常，或告诉我需要接入哪个项目。</p>
      <div className="agent-chips">
        {chipsFor(projectId).map((chip) => (
          <button key={chip.label} type="button" className="agent-chip" disabled={disabled} onClick={() => onChip(chip.prompt)}>
            {chip.label}
          </button>
        ))}
      </div>
    </div>
  );
}
