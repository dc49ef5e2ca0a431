import { ChevronDown, Lightbulb } from "lucide-react";
import { useState } from "react";
import { ReplyBody } from "./ReplyBody";
import { preview } from "./transcript";
import { useTypewriter } from "./use-typewriter";

/** The model's reasoning, folded unless live, until the user chooses. */
export function Thought({ text, live, reducedMotion }: { text: string; live: boolean; reducedMotion: boolean }) {
  const [choice, setChoice] = useState<boolean | null>(null);
  const open = choice ?? live;
  const shown = useTypewriter(text, live && open, reducedMotion);
  return (
    <div className={`thought${open ? " open" : ""}`}>
      <button type="button" className="thought-trigger" aria-expanded={open} onClick={() => setChoice(!open)}>
        <Lightbulb size={14} aria-hidden />
        <span className={live ? "thought-label shimmer" : "thought-label"}>{live ? "正在思考" : "思考"}</span>
        {!open && <span className="thought-preview">{preview(text)}</span>}
        <ChevronDown size={14} className="thought-chevron" aria-hidden />
      </button>
      {open && (
        <div className="thought-body">
          <ReplyBody text={shown} streaming={live} caret={live} />
        </div>
      )}
    </div>
  );
}
