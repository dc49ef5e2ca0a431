import { Activity, ChevronRight } from "lucide-react";
import { timeAgo } from "../../core/format";
import { field } from "../../core/query/answers";
import { StatusPill } from "../../core/ui";
import type { TabId } from "./address";

const count = (value: unknown) => (typeof value === "number" && Number.isFinite(value) ? value : 0);
const items = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);
const text = (value: unknown) => (typeof value === "string" && value !== "" ? value : undefined);

/** The project's running facts, each a way into its tab. */
export function FactsPanel({ project, onTab }: { project: unknown; onTab: (tab: TabId) => void }) {
  const summary = field(project, "summary");
  const collectors = items(field(summary, "collectors"));
  const healthy = collectors.filter((c) => field(c, "status") === "ok").length;
  const alerts = count(field(summary, "openAlerts"));
  const facts: { label: string; value: string; tab: TabId; danger?: boolean }[] = [
    { label: "关联资源", value: String(items(field(summary, "resources")).length), tab: "resources" },
    { label: "正常采集器", value: `${healthy} / ${collectors.length}`, tab: "collectors" },
    {
      label: "24h 任务成功",
      value: `${count(field(summary, "tasks24h", "success"))} / ${count(field(summary, "tasks24h", "total"))}`,
      tab: "tasks",
    },
    { label: "未处理告警", value: String(alerts), tab: "alerts", danger: alerts > 0 },
  ];
  const activityText = text(field(summary, "lastActivity", "text"));
  const activityAt = field(summary, "lastActivity", "at");
  return (
    <section className="panel project-summary" aria-label="运行概况">
      <header className="panel-head">
        <h2 className="panel-title">
          <Activity size={16} aria-hidden />
          运行概况
        </h2>
        <StatusPill status={text(field(summary, "status")) ?? "unknown"} />
      </header>
      <div className="summary-facts">
        {facts.map((f) => (
          <button key={f.tab} type="button" className="summary-fact" onClick={() => onTab(f.tab)}>
            <span className="summary-label">{f.label}</span>
            <b className={f.danger ? "summary-value danger" : "summary-value"}>{f.value}</b>
            <ChevronRight size={15} aria-hidden />
          </button>
        ))}
      </div>
      {activityText !== undefined ? (
        <p className="summary-activity muted" title={activityText}>
          {typeof activityAt === "string" || typeof activityAt === "number" ? timeAgo(activityAt) + " · " : ""}
          {activityText}
        </p>
      ) : null}
    </section>
  );
}
