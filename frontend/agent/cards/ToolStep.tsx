import { Check, ChevronDown, LoaderCircle, SquareTerminal, TriangleAlert, Wrench } from "lucide-react";
import { useState } from "react";
import { CopyButton } from "../../core/ui";
import type { ToolRecord } from "../types";
import { stepDetails } from "./tool-details";
import { isCommandTool, toolLabel } from "./tool-labels";
import { stepPreview } from "./tool-preview";
import { STATE_WORDS, stepState, toolSummary, type StepState } from "./tool-summary";

function StateMark({ state }: { state: StepState }) {
  const label = STATE_WORDS[state];
  switch (state) {
    case "failed":
      return <TriangleAlert size={14} className="step-mark down" role="img" aria-label={label} />;
    case "live":
      return <LoaderCircle size={14} className="step-mark spin" role="img" aria-label={label} />;
    case "interrupted":
      return <Wrench size={14} className="step-mark muted" role="img" aria-label={label} />;
    default:
      return <Check size={14} className="step-mark ok" role="img" aria-label={label} />;
  }
}

/**
 * One tool call: a title row that folds the details open, and while folded a preview of its
 * output. Output seen while the step ran is remembered here, as the finished item that replaces
 * the running one no longer tells.
 */
export function ToolStep({ tool, groupLive }: { tool: ToolRecord; groupLive: boolean }) {
  const [open, setOpen] = useState(false);
  const [seen, setSeen] = useState("");
  const state = stepState(tool, groupLive);
  if (tool.status === "running" && tool.result && tool.result !== seen) setSeen(tool.result);
  const command = isCommandTool(tool.name);
  const summary = toolSummary(tool.name, tool.args);
  const preview = open ? null : stepPreview({ name: tool.name, result: tool.result, state, seenWhileRunning: seen });

  return (
    <div className={`tool-step ${state}`}>
      <button type="button" className="tool-step-title" aria-expanded={open} onClick={() => setOpen(!open)}>
        {command ? <SquareTerminal size={14} className="step-mark muted" aria-hidden /> : <StateMark state={state} />}
        <strong className={state === "live" ? "tool-name shimmer" : "tool-name"}>{tool.name}</strong>
        <span className="tool-summary">{state === "interrupted" ? "已中断" : summary || toolLabel(tool.name)}</span>
        {command && <span className={state === "failed" ? "tool-word down" : "tool-word"}>{STATE_WORDS[state]}</span>}
        <ChevronDown size={14} className="tool-chevron" aria-hidden />
      </button>
      {preview !== null && <pre className="tool-preview">{preview}</pre>}
      {open &&
        stepDetails(tool, state).map((section) => (
          <section key={section.heading} className="tool-section">
            <div className="tool-section-head">
              <span>{section.heading}</span>
              <CopyButton text={section.text} label={"复制" + section.heading} />
            </div>
            <pre className="tool-section-body">{section.text}</pre>
          </section>
        ))}
    </div>
  );
}
