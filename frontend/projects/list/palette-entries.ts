import type { PaletteEntry, PaletteSource } from "../../core/palette/registry";
import { overviewKey, overviewQueryOptions } from "../../core/query/overview";
import { isRecord } from "../../core/types/loose";

// The projects' palette entries: each project, each of its tabs, and "新建项目".

const TABS: readonly [string, string][] = [
  ["resources", "链路与资源"],
  ["collectors", "采集器"],
  ["tasks", "业务任务"],
  ["alerts", "告警"],
  ["delivery", "仓库与工单"],
  ["memory", "记忆与规则"],
  ["agent", "Agent"],
];

/** The entries of an overview answer's projects; a project without an id or name is left out. */
export function projectEntries(answer: unknown): PaletteEntry[] {
  const rows = isRecord(answer) && Array.isArray(answer.projects) ? answer.projects : [];
  return rows.flatMap((row): PaletteEntry[] => {
    const project = isRecord(row) && isRecord(row.project) ? row.project : null;
    if (!project || typeof project.id !== "string" || project.id === "" || typeof project.name !== "string" || project.name === "") return [];
    const tags = Array.isArray(project.tags) ? project.tags.filter((t): t is string => typeof t === "string") : [];
    const path = "/projects/" + encodeURIComponent(project.id);
    return [
      { id: "project:" + project.id, label: project.name, group: "项目", keywords: tags, to: path },
      ...TABS.map(([tab, label]) => ({ id: `project:${project.id}:${tab}`, label: `${project.name} · ${label}`, group: "项目", to: `${path}/${tab}` })),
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
