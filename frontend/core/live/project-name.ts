import type { QueryClient } from "@tanstack/react-query";
import { isRecord, type Loose } from "../types/loose";

const record = (value: unknown): Loose | undefined => (isRecord(value) ? value : undefined);

function nameOf(summary: unknown, id: string): string | undefined {
  const project = record(record(summary)?.project);
  return project?.id === id && typeof project.name === "string" && project.name !== "" ? project.name : undefined;
}

/** The project's name as the cached overview or project page knows it; undefined when neither does. */
export function projectName(client: QueryClient, id: string): string | undefined {
  for (const [, answer] of client.getQueriesData({ queryKey: ["project", id] })) {
    const name = nameOf(record(answer)?.summary, id);
    if (name !== undefined) return name;
  }
  const projects = record(client.getQueryData(["overview"]))?.projects;
  if (!Array.isArray(projects)) return undefined;
  for (const summary of projects) {
    const name = nameOf(summary, id);
    if (name !== undefined) return name;
  }
  return undefined;
}
