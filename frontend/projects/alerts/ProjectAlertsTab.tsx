import { ShieldAlert, Trash2 } from "lucide-react";
import { useId, useMemo } from "react";
import { textOf } from "../../core/format";
import { field, type ProjectAnswer } from "../../core/query";
import { uniqueKeys } from "../../core/ui";
import { deleteRule } from "./alert-actions";
import { readAlerts } from "./alert-view";
import { AlertRow } from "./AlertRow";
import { readRules, ruleLine } from "./rule-view";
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
  const rulesTitle = useId();

  return (
    <div className="project-alerts">
      {alerts.length === 0 ? (
        <div className="panel alert-panel">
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
      {rules.length > 0 && (
        <section className="rules" aria-labelledby={rulesTitle}>
          <h2 id={rulesTitle} className="section-title">
            阈值规则
          </h2>
          <ul className="panel alert-list">
            {rules.map((rule, i) => (
              <li key={rule.id + "#" + i} className="list-item rule-row">
                <ShieldAlert size={18} className={rule.critical ? "rule-icon down" : "rule-icon warn"} aria-hidden />
                <div className="alert-main">
                  <strong className="alert-title">{rule.name}</strong>
                  <code className="rule-line">{ruleLine(rule)}</code>
                </div>
                <button
                  type="button"
                  className="icon-button"
                  aria-label="删除规则"
                  title="删除规则"
                  onClick={() => void deleteRule(rule.id, rule.name)}
                >
                  <Trash2 size={16} aria-hidden />
                </button>
              </li>
            ))}
          </ul>
        </section>
      )}
    </div>
  );
}
