import type { PaletteEntry, PaletteSource } from "../../core/palette/registry";
import { overviewKey, overviewQueryOptions } from "../../core/query/overview";
import { isRecord } from "../../core/types/loose";
// The pure modules, not the folder's index: that one brings the live badge and its stylesheet along.
import { tabAddress } from "../detail/address";
import { projectTabs } from "../detail/tabs";

// The projects' palette entries: each project, each of its tabs, and "新建项目".

// The page's own tab row, less the board the project entry itself opens.
const TABS = projectTabs(undefined).filter((tab) => tab.id !== "board");

/** The entries of an overview answer's projects; a project without an id or name is left out. */
export function projectEntries(answer: unknown): PaletteEntry[] {
  const rows = isRecord(answer) && Array.isArray(answer.projects) ? answer.projects : [];
  return rows.flatMap((row): PaletteEntry[] => {
    const project = isRecord(row) && isRecord(row.project) ? row.project : null;
    if (!project || typeof project.id !== "string" || project.id === "" || typeof project.name !== "string" || project.name === "") return [];
    const tags = Array.isArray(project.tags) ? project.tags.filter((t): t is string => typeof t === "string") : [];
    const id = project.id;
    return [
      { id: "project:" + id, label: project.name, group: "项目", keywords: tags, to: tabAddress(id, "board", "") },
      ...TABS.map((tab) => ({ id: `project:${id}:${tab.id}`, label: `${project.name} · ${tab.label}`, group: "项目", to: tabAddress(id, tab.id, "") })),
    ];
  });
}

export const projectsPaletteSource: PaletteSource = {
  id: "projects",
  load: ({ client }) => client.ensureQueryData(overviewQueryOptions()),
  entries: ({ client }) => [
    { id: "action:new-project", label: "新建项目", group: "操作", keywords: ["project", "new"], to: "/projects", state: { palette: "new-project" } },
    ...projectEntries(client.getQueryData(overviewKey())),
  ],
};
