import { useMemo } from "react";
import { textOf } from "../../core/format";
import { field, type ProjectAnswer } from "../../core/query";
import { PanelBoundary, uniqueKeys } from "../../core/ui";
import { readAlerts } from "./alert-view";
import { AlertRow } from "./AlertRow";
import { readRules } from "./rule-view";
import { RulesPanel } from "./RulesPanel";
import "./alerts.css";

const TAB_FAMILIES = ["project", "overview", "alerts"] as const;

export interface ProjectAlertsTabProps {
  /** The project answer (GET /api/projects/{id}); its `alerts` and `rules` are read defensively. */
  project: ProjectAnswer | undefined;
}

/** A project's alerts, each can be handed to the project's Agent, and its threshold rules. */
export function ProjectAlertsTab({ project }: ProjectAlertsTabProps) {
  const projectId = textOf(field(project, "summary", "project", "id"));
  const alerts = useMemo(() => readAlerts(field(project, "alerts")), [project]);
  const rules = useMemo(() => readRules(field(project, "rules")), [project]);
  const keys = useMemo(() => uniqueKeys(alerts.map((a) => a.id)), [alerts]);

  return (
    <div className="project-alerts">
      <PanelBoundary resetKey={project}>
        {alerts.length === 0 ? (
          <div className="panel">
            <p className="alert-none">没有告警记录。采集器连续失败、业务任务失败、指标越过阈值时会在这里出现并推送。</p>
          </div>
        ) : (
          <ul className="panel alert-list" aria-label="项目告警">
            {alerts.map((alert, i) => (
              <AlertRow
                key={keys[i]}
                place="tab"
                alert={alert}
                agentPath={`/projects/${encodeURIComponent(projectId || alert.projectId)}/agent`}
                families={TAB_FAMILIES}
              />
            ))}
          </ul>
        )}
      </PanelBoundary>
      {rules.length > 0 && (
        <PanelBoundary resetKey={project}>
          <RulesPanel rules={rules} />
        </PanelBoundary>
      )}
    </div>
  );
}
