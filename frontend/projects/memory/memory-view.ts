import { textOf, timeAgo, type TimeValue } from "../../core/format";
import { isRecord } from "../../core/types/loose";

// The memory tab's texts and its sources, read from the answer without trusting its shape.

export const MEMORY_SAVED = "项目记忆已保存";
export const UNSAVED_QUESTION = "项目记忆还有未保存的修改，确定离开？";
export const OVERWRITE_QUESTION = "项目记忆在你编辑期间已有新的内容（例如 Agent 追加的记录），保存会覆盖这些内容。仍然保存？";

/** The stored memory: the text, or empty for anything else. */
export const memoryOf = (value: unknown): string => (typeof value === "string" ? value : "");

/** One chip per source: "serverId:" when a server is given, the path, " · " and the time-ago of `loadedAt`. */
export function sourceChips(sources: unknown, nowMs = Date.now()): string[] {
  if (!Array.isArray(sources)) return [];
  return sources.filter(isRecord).map((s) => {
    const server = textOf(s.serverId);
    const loadedAt = typeof s.loadedAt === "string" || typeof s.loadedAt === "number" ? (s.loadedAt as TimeValue) : undefined;
    return (server !== "" ? server + ":" : "") + textOf(s.path) + " · " + timeAgo(loadedAt, nowMs);
  });
}
