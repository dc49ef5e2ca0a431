import { isObject, type ToolRecord } from "../types";
import { isCommandTool } from "./tool-labels";
import type { StepState } from "./tool-summary";

export interface DetailSection {
  heading: string;
  text: string;
}

/**
 * The unfolded step: its arguments (the bare command for a command tool called with nothing
 * but `command`, else indented JSON) and its result, each only when there is one.
 */
export function stepDetails(tool: ToolRecord, state: StepState): DetailSection[] {
  const sections: DetailSection[] = [];
  const args = isObject(tool.args) ? tool.args : {};
  const keys = Object.keys(args);
  if (keys.length > 0) {
    const bare = isCommandTool(tool.name) && keys.length === 1 && keys[0] === "command" && typeof args.command === "string";
    sections.push(bare ? { heading: "命令", text: args.command as string } : { heading: "参数", text: JSON.stringify(args, null, 2) });
  }
  if (tool.result !== "") sections.push({ heading: state === "failed" ? "失败原因" : "输出", text: tool.result });
  return sections;
}
