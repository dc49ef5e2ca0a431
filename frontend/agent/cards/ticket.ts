import type { ToolRecord } from "../types";
import { readJsonObject } from "./read-json";

export interface Ticket {
  ticketId: string;
  projectId: string;
  title: string;
  prompt: string;
}

const id = (value: unknown) => (typeof value === "string" && value !== "" ? value : typeof value === "number" && Number.isFinite(value) ? String(value) : null);

/** The fault ticket a finished delivery call filed, or null for anything else. */
export function readTicket(tool: ToolRecord): Ticket | null {
  if (tool.name !== "tv_delivery" || tool.isError || tool.status !== "done") return null;
  const result = readJsonObject(tool.result);
  if (!result) return null;
  const ticketId = id(result.ticketId);
  const projectId = id(result.projectId);
  if (ticketId === null || projectId === null || typeof result.prompt !== "string") return null;
  return { ticketId, projectId, title: typeof result.title === "string" ? result.title : "", prompt: result.prompt };
}

/** The delivery tab of the ticket's project, opened at the ticket. */
export const ticketHref = (t: Ticket) => `/projects/${encodeURIComponent(t.projectId)}/delivery?ticket=${encodeURIComponent(t.ticketId)}`;
