import { Trash2 } from "lucide-react";
import { useMemo } from "react";
import { api } from "../../core/api";
import { field, refresh, type ProjectAnswer } from "../../core/query";
import { toast } from "../../core/toast/notify";
import { PanelBoundary, uniqueKeys } from "../../core/ui";
import { ArchitectureMap, boardTopology, KindIcon } from "../../widgets/map";
import { locationSeparator, readResourceRows, removeQuestion, type ResourceRow } from "./resource-rows";
import "./resources.css";

export interface ResourcesTabProps {
  /** The project answer; its resources, servers, collectors and board are read defensively. */
  project: ProjectAnswer;
}

const list = (value: unknown) => (Array.isArray(value) ? value : undefined);

async function removeResource(row: ResourceRow): Promise<void> {
  if (!window.confirm(removeQuestion(row))) return;
  try {
    await api.delete(`/api/resources/${encodeURIComponent(row.id)}`);
  } catch (error) {
    toast(error instanceof Error ? error.message : String(error), "error");
  }
  void refresh(["project", "overview"]);
}

/** The project's architecture map above the table of its resources. */
export function ResourcesTab({ project }: ResourcesTabProps) {
  const summary = field(project, "summary");
  const rows = useMemo(() => readResourceRows(field(summary, "resources"), field(project, "servers")), [summary, project]);
  const keys = useMemo(() => uniqueKeys(rows.map((r) => r.id)), [rows]);
  const topology = useMemo(() => boardTopology(field(project, "board")), [project]);
  const id = field(summary, "project", "id");
  const name = field(summary, "project", "name");

  return (
    <div className="project-resources">
      <section className="panel resources-map" aria-label="项目架构">
        <PanelBoundary resetKey={project}>
          <ArchitectureMap
            projectId={typeof id === "string" ? id : undefined}
            projectName={typeof name === "string" ? name : ""}
            servers={list(field(project, "servers"))}
            samples={list(field(project, "collectors"))}
            config={topology ?? undefined}
            resources={field(summary, "resources")}
            collectors={list(field(summary, "collectors"))}
          />
        </PanelBoundary>
      </section>
      {rows.length > 0 && (
        <PanelBoundary resetKey={project}>
          {/* Focusable, so that a keyboard can scroll the table sideways on a narrow screen. */}
          <div className="panel resources-table-wrap" tabIndex={0} role="region" aria-label="资源列表">
            <table className="resources-table">
              <thead>
                <tr>
                  <th scope="col">角色</th>
                  <th scope="col">名称</th>
                  <th scope="col">厂商</th>
                  <th scope="col">地址 / 位置</th>
                  <th scope="col" className="resources-notes">
                    备注
                  </th>
                  <th scope="col">
                    <span className="visually-hidden">操作</span>
                  </th>
                </tr>
              </thead>
              <tbody>
                {rows.map((row, i) => (
                  <tr key={keys[i]}>
                    <td>
                      <span className="resources-role">
                        <KindIcon kind={row.kind} size={15} />
                        {row.role}
                      </span>
                    </td>
                    <td className="resources-name">{row.name}</td>
                    <td>{row.vendor}</td>
                    <td className="resources-address mono">
                      {row.endpoint}
                      {row.location !== "" && (
                        <span className="muted">
                          {locationSeparator(row)}
                          {row.location}
                        </span>
                      )}
                      {row.shared !== null && <span className="pill resources-shared">共享 {row.shared} 个项目</span>}
                    </td>
                    <td className="resources-notes">{row.notes}</td>
                    <td>
                      <button type="button" className="icon-button" aria-label="移除资源" title="移除资源" onClick={() => void removeResource(row)}>
                        <Trash2 size={16} aria-hidden />
                      </button>
                    </td>
                  </tr>
                ))}
              </tbody>
            </table>
          </div>
        </PanelBoundary>
      )}
    </div>
  );
}
