import { useQueryClient } from "@tanstack/react-query";
import { ArrowLeft, Bot } from "lucide-react";
import { useState } from "react";
import { Link, useNavigate } from "react-router-dom";
import { api } from "../../core/api";
import { field } from "../../core/query/answers";
import { refresh } from "../../core/query/refresh";
import { toast } from "../../core/toast/notify";
import { StatusLamp, StatusPill } from "../../core/ui";
import { RankingEditor, WidgetEditor } from "../../widgets/editor";
import { EditProjectDialog } from "./EditProjectDialog";
import { LiveIndicator } from "./LiveIndicator";
import { ProjectMenu } from "./ProjectMenu";

export interface ProjectHeaderProps {
  projectId: string;
  range: string;
  project: unknown;
  onAgent: () => void;
}

const text = (value: unknown) => (typeof value === "string" ? value : "");

/** The project's name, status and facts, its Agent entry and its operations. */
export function ProjectHeader({ projectId, range, project, onAgent }: ProjectHeaderProps) {
  const navigate = useNavigate();
  const client = useQueryClient();
  const [editing, setEditing] = useState(false);
  const [adding, setAdding] = useState<"chart" | "ranking" | null>(null);
  const info = field(project, "summary", "project");
  const name = text(field(info, "name"));
  const description = text(field(info, "description"));
  const rawTags = field(info, "tags");
  const tags = Array.isArray(rawTags) ? rawTags.filter((t): t is string => typeof t === "string" && t !== "") : [];
  const status = text(field(project, "summary", "status")) || "unknown";

  async function remove() {
    if (!window.confirm("删除项目「" + name + "」及其采集器、面板和指标？共享资源会保留。")) return;
    try {
      await api.delete("/api/projects/" + encodeURIComponent(projectId));
    } catch (err) {
      toast(err instanceof Error ? err.message : String(err), "error");
    }
    void refresh("overview", client);
    navigate("/");
  }

  return (
    <header className="page-head project-head">
      <div className="project-head-top">
        <Link to="/" className="back-link">
          <ArrowLeft size={15} aria-hidden />
          总控台
        </Link>
        <LiveIndicator scope="project" id={projectId} range={range} />
      </div>
      <div className="project-head-main">
        <div className="project-head-text">
          <h1 className="page-title project-title">
            <StatusLamp status={status} large />
            <span>{name}</span>
            <StatusPill status={status} />
          </h1>
          {description || tags.length > 0 ? (
            <p className="project-desc">
              {description ? <span>{description}</span> : null}
              {tags.map((tag) => (
                <span key={tag} className="chip">
                  {tag}
                </span>
              ))}
            </p>
          ) : null}
        </div>
        <div className="project-head-actions">
          <button type="button" className="button primary" onClick={onAgent}>
            <Bot size={16} aria-hidden />
            项目 Agent
          </button>
          <ProjectMenu
            items={[
              { label: "添加图表组件", onChoose: () => setAdding("chart") },
              { label: "添加排行列表", onChoose: () => setAdding("ranking") },
              { label: "编辑名称", onChoose: () => setEditing(true) },
              { label: "删除项目", onChoose: () => void remove(), danger: true },
            ]}
          />
        </div>
      </div>
      {adding === "chart" ? <WidgetEditor projectId={projectId} onClose={() => setAdding(null)} /> : null}
      {adding === "ranking" ? <RankingEditor projectId={projectId} project={project} onClose={() => setAdding(null)} /> : null}
      {editing ? <EditProjectDialog projectId={projectId} name={name} description={description} onClose={() => setEditing(false)} /> : null}
    </header>
  );
}
