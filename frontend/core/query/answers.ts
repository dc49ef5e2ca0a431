// Answer shapes as the shared queries hand them on. Each endpoint's full shape is described with
// the page that reads it; until those typed shapes are shared, an answer is any decoded JSON value
// and readers narrow what they use.
export type Json = string | number | boolean | null | Json[] | { [key: string]: Json };

export type OverviewAnswer = Json;
export type ProjectAnswer = Json;
export type ServersAnswer = Json;
export type AlertsAnswer = Json;
export type ChannelsAnswer = Json;
export type SettingsAnswer = Json;
export type AgentStatusAnswer = Json;
export type TasksAnswer = Json;

/** Reads `a.b.c…` of an answer without trusting its shape. */
export function field(value: unknown, ...path: string[]): unknown {
  let at = value;
  for (const name of path) {
    if (typeof at !== "object" || at === null) return undefined;
    at = (at as Record<string, unknown>)[name];
  }
  return at;
}
