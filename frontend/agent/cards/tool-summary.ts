import { isObject, type ToolRecord } from "../types";

type Args = Record<string, unknown>;

/** An argument as one line of text; objects as JSON, nothing for missing values. */
function asText(value: unknown): string {
  if (value === undefined || value === null) return "";
  if (typeof value === "string") return value;
  if (typeof value === "number" || typeof value === "boolean") return String(value);
  try {
    return JSON.stringify(value) ?? "";
  } catch {
    return "";
  }
}

const has = (args: Args, key: string) => Object.hasOwn(args, key) && args[key] !== undefined && args[key] !== null;

function firstNamed(args: Args): string {
  for (const key of ["name", "title", "metric", "project_id"]) {
    const value = asText(args[key]);
    if (value) return value;
  }
  const server = asText(args.server_id);
  return server === "local" ? "本机" : server;
}

/** The one-line description of a call, from its name and arguments (empty when there is none). */
export function toolSummary(name: string, args: unknown): string {
  if (!isObject(args)) return "";
  if (name === "tv_delivery") {
    const ticket = isObject(args.ticket) ? asText(args.ticket.title) : "";
    const repo = isObject(args.repo) ? asText(args.repo.name) : "";
    return ticket || repo || asText(args.op);
  }
  if (has(args, "command")) return asText(args.command);
  switch (name) {
    case "tv_upsert_widget":
      return asText(args.title) + " · " + asText(args.type);
    case "tv_upsert_collector":
      return asText(args.name) + " · " + asText(args.type) + " · 每 " + (has(args, "interval_sec") ? asText(args.interval_sec) : "300") + "s";
    case "tv_upsert_resource":
      return asText(args.kind) + " · " + asText(args.name);
    case "tv_upsert_project":
      return asText(args.name);
  }
  for (const key of ["path", "pattern", "url"]) if (has(args, key)) return asText(args[key]);
  return firstNamed(args);
}

export type StepState = "failed" | "live" | "interrupted" | "done";

/** A step's state; a running step of a group no longer live was interrupted. */
export function stepState(tool: ToolRecord, groupLive: boolean): StepState {
  if (tool.isError || tool.status === "error") return "failed";
  if (tool.status === "running") return groupLive ? "live" : "interrupted";
  return "done";
}

export const STATE_WORDS: Record<StepState, string> = { failed: "失败", live: "运行中", interrupted: "已中断", done: "完成" };
