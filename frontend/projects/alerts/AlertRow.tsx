import { Bot } from "lucide-react";
import { memo, useState } from "react";
import { Link } from "react-router-dom";
import { statusLabel, timeAgo, timeMs } from "../../core/format";
import { StatusIcon, StatusPill } from "../../core/ui";
import { runAlertAction, type AlertAction } from "./alert-actions";
import { alertActions, alertIconTone, alertPillTone, centreCount, investigationDraft, tabCount, type AlertView } from "./alert-view";
import { DeliveryRecord } from "./DeliveryRecord";

export type AlertRowProps =
  /** In the alert centre: the project's name links to it; the delivery record unfolds below. */
  | { place: "centre"; alert: AlertView; projectName: string; families: readonly string[] }
  /** In a project's alerts tab: a link hands the alert to that project's Agent. */
  | { place: "tab"; alert: AlertView; agentPath: string; families: readonly string[] };

/** One alert with its pill, age and actions. Memoised: a refetch redraws only changed alerts. */
export const AlertRow = memo(function AlertRow(props: AlertRowProps) {
  const { alert, families } = props;
  const [busy, setBusy] = useState(false);
  const actions = alertActions(alert.status);
  const count = props.place === "centre" ? centreCount(alert) : tabCount(alert);

  async function act(action: AlertAction) {
    setBusy(true);
    await runAlertAction(alert.id, action, families);
    setBusy(false);
  }

  return (
    <li className="list-item alert-row" data-status={alert.status}>
      <StatusIcon status={alertIconTone(alert)} size={18} />
      <div className="alert-main">
        <div className="alert-line">
          {props.place === "centre" && alert.projectId !== "" && (
            <>
              <Link className="alert-project" to={`/projects/${encodeURIComponent(alert.projectId)}`}>
                {props.projectName || alert.projectId}
              </Link>
              <span className="alert-project-sep"> · </span>
            </>
          )}
          <strong className="alert-title">{alert.title}</strong>
          {count !== null && <span className="alert-count">{count}</span>}
        </div>
        {alert.message !== "" && <p className="alert-message">{alert.message}</p>}
        {props.place === "centre" && <DeliveryRecord alert={alert} />}
        {props.place === "tab" && (
          <Link className="button alert-agent" to={props.agentPath} state={{ draft: investigationDraft(alert) }}>
            <Bot size={15} aria-hidden />让 Agent 排查
          </Link>
        )}
      </div>
      <div className="alert-side">
        {alert.status !== "" && <StatusPill status={alertPillTone(alert.status)} text={statusLabel(alert.status)} />}
        {timeMs(alert.createdAt) !== null && <span className="alert-age">{timeAgo(alert.createdAt as string | number)}</span>}
        {actions.ack && (
          <button type="button" className="button" disabled={busy} onClick={() => void act("ack")}>
            确认
          </button>
        )}
        {actions.resolve && (
          <button type="button" className="button" disabled={busy} onClick={() => void act("resolve")}>
            关闭
          </button>
        )}
      </div>
    </li>
  );
});
