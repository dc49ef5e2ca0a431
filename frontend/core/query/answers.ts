import type { Alert } from "../types/alert";
import type { Channel } from "../types/channel";
import type { Overview } from "../types/overview";
import type { ProjectDetail } from "../types/project";
import type { Server } from "../types/server";
import type { AgentStatus, Settings } from "../types/settings";
import type { Task } from "../types/task";

// What the shared queries hand on. The server's answers are not checked at run time: views read
// optional parts defensively, as the types say.
export type OverviewAnswer = Overview;
export type ProjectAnswer = ProjectDetail;
export type ServersAnswer = Server[];
export type AlertsAnswer = Alert[];
export type ChannelsAnswer = Channel[];
export type SettingsAnswer = Settings;
export type AgentStatusAnswer = AgentStatus;
export type TasksAnswer = Task[];

/** Reads `a.b.c…` of an answer without trusting its shape. */
export function field(value: unknown, ...path: string[]): unknown {
  let at = value;
  for (const name of path) {
    if (typeof at !== "object" || at === null) return undefined;
    at = (at as Record<string, unknown>)[name];
  }
  return at;
}
