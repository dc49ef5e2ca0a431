import { isCommandTool } from "./tool-labels";
import type { StepState } from "./tool-summary";
import { head, tail } from "./text-cut";

export const COMMAND_LINES = 4;
export const COMMAND_CHARS = 800;
export const RUNNING_CHARS = 1400;
export const FAILED_CHARS = 130;
export const DONE_CHARS = 240;

export interface PreviewInput {
  name: string;
  result: string;
  state: StepState;
  /** The last non-empty output seen while the step ran, or "" when none was seen. */
  seenWhileRunning: string;
}

/** The last lines of a command's output, without its trailing white space. */
function commandTail(result: string): string {
  const trimmed = result.trimEnd(); // not /\s+$/: that regex is quadratic over long blank runs
  if (trimmed === "") return "";
  // Only the end is split: a huge output costs no more than its last few lines.
  let start = trimmed.length;
  for (let n = 0; n < COMMAND_LINES && start > 0; n++) start = trimmed.lastIndexOf("\n", start - 1);
  return tail(trimmed.slice(start + 1).replace(/\r(?=\n)/g, ""), COMMAND_CHARS);
}

/** What shows under a folded step's title, or null for no preview block. */
export function stepPreview({ name, result, state, seenWhileRunning }: PreviewInput): string | null {
  if (isCommandTool(name)) {
    const out = commandTail(result);
    if (out) return out;
    return state === "live" ? "等待命令输出…" : "无输出";
  }
  if (state === "live" || state === "interrupted") return result ? tail(result, RUNNING_CHARS) : null;
  if (state === "failed") return result ? head(result, FAILED_CHARS) : null;
  if (!seenWhileRunning) return null;
  return tail(result || seenWhileRunning, DONE_CHARS);
}
