import { field } from "../../core/query";
import { textOf } from "../../core/format";

// The monitor dialog's choices: the projects of the overview and the collection periods.

export const INTERVALS = [60, 300, 600, 1800, 3600] as const;
export const DEFAULT_INTERVAL = 300;

export const intervalLabel = (seconds: number) => (seconds === 3600 ? "每 1 小时" : `每 ${seconds / 60} 分钟`);

export interface ProjectChoice {
  id: string;
  name: string;
}

/** Every project of the overview answer, by id and name (the id when it has no name). */
export function projectChoices(overview: unknown): ProjectChoice[] {
  const projects = field(overview, "projects");
  if (!Array.isArray(projects)) return [];
  const seen = new Set<string>();
  const choices: ProjectChoice[] = [];
  for (const summary of projects) {
    const id = textOf(field(summary, "project", "id"));
    if (id === "" || seen.has(id)) continue;
    seen.add(id);
    choices.push({ id, name: textOf(field(summary, "project", "name")) || id });
  }
  return choices;
}

/** Project id → name, for chips and disk labels. */
export const projectNameMap = (choices: readonly ProjectChoice[]): Record<string, string> => Object.fromEntries(choices.map((p) => [p.id, p.name]));

/**
 * The project chosen at first: the server's first project that the list offers, else the
 * list's first, else none. A project the select cannot show is never preselected unseen.
 */
export function initialProject(serverProjects: readonly string[], choices: readonly ProjectChoice[]): string {
  const offered = new Set(choices.map((p) => p.id));
  return serverProjects.find((id) => offered.has(id)) ?? choices[0]?.id ?? "";
}
