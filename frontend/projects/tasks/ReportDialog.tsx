import { Copy, KeyRound } from "lucide-react";
import { copyText, Modal } from "../../core/ui";
import { reportCommand } from "./report-command";

export interface ReportDialogProps {
  /** The project's ingest address (`ingestUrl` of the project answer). */
  ingestUrl: string;
  /** The project's report key; empty when it has none. */
  ingestToken: string;
  onClose: () => void;
}

/** How a business system reports its jobs, with the key or the ready command to copy. */
export function ReportDialog({ ingestUrl, ingestToken, onClose }: ReportDialogProps) {
  const noKey = ingestToken === "";
  return (
    <Modal title="任务上报接口" onClose={onClose} wide>
      <div className="report-dialog">
        <p>
          在排队、开始、进度变化和结束时上报。同一任务沿用相同的 <code>externalId</code>，卡片会自动更新。
        </p>
        {/* Focusable, so that a keyboard can scroll a command wider than the dialog. */}
        <pre className="report-command" tabIndex={0}>
          <code>{reportCommand(ingestUrl)}</code>
        </pre>
        <p className="report-note">
          状态支持 queued、running、success、failed 和 cancelled。进度用 0–100 的数值，消息填在 message。上报 running 时可传入 startedAt，结束时可传入
          finishedAt。
        </p>
        <div className="report-actions">
          <button type="button" className="button" disabled={noKey} onClick={() => void copyText(ingestToken, "已复制上报密钥，请勿发送到对话中")}>
            <KeyRound size={15} aria-hidden />
            复制上报密钥
          </button>
          <button
            type="button"
            className="button primary"
            disabled={noKey}
            onClick={() => void copyText(reportCommand(ingestUrl, ingestToken), "已复制含密钥的命令，请勿发送到对话中")}
          >
            <Copy size={15} aria-hidden />
            复制完整命令（含密钥）
          </button>
        </div>
      </div>
    </Modal>
  );
}
