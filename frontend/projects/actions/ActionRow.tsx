import { LoaderCircle, Play, ShieldCheck } from "lucide-react";
import { useState } from "react";
import { api } from "../../core/api";
import { textOf, timeAgo } from "../../core/format";
import { refresh } from "../../core/query";
import { toast } from "../../core/toast/notify";
import { Modal } from "../../core/ui";
import { commandLine, guardNotice, guardPill, type ActionView } from "./action-view";
import "./actions.css";

export interface ActionRowProps {
  action: ActionView;
  /** Running plus queued business tasks, for the guarded action's notice. */
  unfinished: number;
}

/** One operation action: what it runs where, its last output, and "执行" after a confirmation. */
export function ActionRow({ action, unfinished }: ActionRowProps) {
  const [asking, setAsking] = useState(false);
  const [busy, setBusy] = useState(false);
  const [output, setOutput] = useState<string | null>(null);

  const run = async () => {
    setAsking(false);
    setBusy(true);
    try {
      const answer = await api.post(`/api/actions/${encodeURIComponent(action.id)}/run`, {});
      setOutput(textOf((answer as { output?: unknown } | null)?.output));
      void refresh(["project", "activity"]);
    } catch (error) {
      toast(error instanceof Error ? error.message : String(error), "error");
    } finally {
      setBusy(false);
    }
  };

  const shown = output ?? action.lastResult;
  const notice = action.guarded ? guardNotice(unfinished) : null;
  return (
    <li className="list-item action-row">
      {action.guarded ? <ShieldCheck size={18} className="action-icon guarded" aria-hidden /> : <Play size={18} className="action-icon" aria-hidden />}
      <div className="row-main">
        <div className="action-line">
          <span className="action-name">{action.name}</span>
          {action.guarded && <span className="pill ok">{guardPill(action)}</span>}
        </div>
        {action.description !== "" && <p className="action-description">{action.description}</p>}
        <pre className="code-block" tabIndex={0}>
          <code>{commandLine(action)}</code>
        </pre>
        {shown !== "" && (
          <pre className="code-block action-output" tabIndex={0} aria-label="执行输出">
            <code>{shown}</code>
          </pre>
        )}
        {action.lastRun !== undefined && action.lastRun !== "" && <span className="action-age">上次执行 {timeAgo(action.lastRun)}</span>}
      </div>
      <button type="button" className="button small action-run" disabled={busy} onClick={() => setAsking(true)}>
        {busy ? <LoaderCircle size={14} className="spin" aria-hidden /> : <Play size={14} aria-hidden />}
        执行
      </button>
      {asking && (
        <Modal
          title={`执行「${action.name}」？`}
          onClose={() => setAsking(false)}
          footer={
            <>
              <button type="button" className="button" onClick={() => setAsking(false)}>
                取消
              </button>
              <button type="button" className="button primary" onClick={() => void run()}>
                执行
              </button>
            </>
          }
        >
          <div className="action-confirm">
            <pre className="code-block" tabIndex={0}>
              <code>{action.command}</code>
            </pre>
            {notice && <p className={notice.warn ? "notice warn" : "notice"}>{notice.text}</p>}
          </div>
        </Modal>
      )}
    </li>
  );
}
