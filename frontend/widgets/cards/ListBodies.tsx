import { CircleCheck, CircleX, TriangleAlert } from "lucide-react";
import { statusLabel } from "../../core/format";
import { StatusIcon } from "../../core/ui";
import { alertRows, statusRows, taskRows } from "./lists";

// The status, tasks and alerts cards: one row per entry, or a muted line when there is none.

const Empty = ({ text }: { text: string }) => <p className="card-empty muted">{text}</p>;

export function StatusBody({ data }: { data: unknown }) {
  const rows = statusRows(data);
  if (rows.length === 0) return <Empty text="还没有采集器" />;
  return (
    <ul className="card-list">
      {rows.map((row) => (
        <li key={row.key}>
          <StatusIcon status={row.status} />
          <div className="card-list-main">
            <span className="card-list-title">{row.label}</span>
            <span className="card-list-detail muted" title={row.message}>
              {row.message ?? "等待首次采集"}
            </span>
          </div>
          <span className="card-list-time muted">{row.lastRun}</span>
        </li>
      ))}
    </ul>
  );
}

export function TasksBody({ data }: { data: unknown }) {
  const rows = taskRows(data);
  if (rows.length === 0) return <Empty text="还没有任务上报" />;
  return (
    <ul className="card-list">
      {rows.map((row) => (
        <li key={row.key}>
          <StatusIcon status={row.icon} />
          <div className="card-list-main">
            <span className="card-list-title">{row.name}</span>
            {row.detail ? <span className="card-list-detail muted">{row.detail}</span> : null}
          </div>
          <div className="card-list-side">
            <span className={`pill ${row.pillClass}`}>{statusLabel(row.status)}</span>
            <span className="card-list-time muted">{row.updated}</span>
          </div>
        </li>
      ))}
    </ul>
  );
}

const ALERT_ICONS = {
  ok: <CircleCheck size={16} className="status-icon ok" role="img" aria-label="已恢复" />,
  down: <CircleX size={16} className="status-icon down" role="img" aria-label="严重" />,
  warn: <TriangleAlert size={16} className="status-icon warn" role="img" aria-label="警告" />,
};

export function AlertsBody({ data }: { data: unknown }) {
  const rows = alertRows(data);
  if (rows.length === 0) return <Empty text="没有告警" />;
  return (
    <ul className="card-list">
      {rows.map((row) => (
        <li key={row.key}>
          {ALERT_ICONS[row.tone]}
          <div className="card-list-main">
            <span className="card-list-title">{row.title}</span>
            {row.message ? <span className="card-list-detail muted">{row.message}</span> : null}
          </div>
          <span className="card-list-time muted">{row.updated}</span>
        </li>
      ))}
    </ul>
  );
}
