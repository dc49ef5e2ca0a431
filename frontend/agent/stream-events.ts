import { isObject, readItem, type ConversationItem } from "./types";

/** A session stream event the view acts on. */
export type SessionEvent =
  | { type: "item"; item: ConversationItem }
  | { type: "delta"; id: string; text: string; offset?: number; role?: string; at?: string }
  | { type: "tool_progress"; id: string; text: string }
  | { type: "status"; busy: boolean };

/** What one decoded stream message is: not an event at all, an event to ignore, or one to act on. */
export type ReadEvent = { counted: false } | { counted: true; event: SessionEvent | null };

/**
 * Reads one message of a session stream. Every message with a text `type` counts as an event
 * (a reload compares the count); its `data` must be an object with the fields its type needs,
 * else the event is ignored without touching the stream. A delta offset must be a whole number
 * of at least 0 when given (null counts as absent); anything else makes the delta unreadable.
 */
export function readSessionEvent(message: unknown): ReadEvent {
  if (!isObject(message) || typeof message.type !== "string") return { counted: false };
  const data = message.data;
  if (!isObject(data)) return { counted: true, event: null };
  switch (message.type) {
    case "item": {
      const item = readItem(data);
      return { counted: true, event: item ? { type: "item", item } : null };
    }
    case "delta": {
      if (typeof data.id !== "string" || data.id === "" || typeof data.text !== "string") return { counted: true, event: null };
      const event: SessionEvent = { type: "delta", id: data.id, text: data.text };
      if (data.offset !== undefined && data.offset !== null) {
        if (typeof data.offset !== "number" || !Number.isInteger(data.offset) || data.offset < 0) return { counted: true, event: null };
        event.offset = data.offset;
      }
      if (typeof data.role === "string" && data.role !== "") event.role = data.role;
      if (typeof data.at === "string" && data.at !== "") event.at = data.at;
      return { counted: true, event };
    }
    case "tool_progress":
      if (typeof data.id !== "string" || typeof data.text !== "string") return { counted: true, event: null };
      return { counted: true, event: { type: "tool_progress", id: data.id, text: data.text } };
    case "status":
      if (typeof data.busy !== "boolean") return { counted: true, event: null };
      return { counted: true, event: { type: "status", busy: data.busy } };
    default:
      return { counted: true, event: null };
  }
}

/** Tools whose finished call changed what other views show. */
export function changesOtherViews(item: ConversationItem): boolean {
  const tool = item.tool;
  if (!tool || tool.status !== "done") return false;
  // The delivery tool files tickets and records releases, which the delivery tab lists.
  return tool.name.startsWith("tv_upsert_") || tool.name === "tv_set_topology" || tool.name === "tv_monitor_resource" || tool.name === "tv_delivery";
}

/** The query-cache families refreshed after such a tool, once the task has ended. */
export const CHANGED_FAMILIES = ["project", "overview", "servers", "alerts", "delivery", "repository-links"] as const;
