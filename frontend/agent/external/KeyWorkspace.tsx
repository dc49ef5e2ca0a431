import { Copy, Eye, EyeOff, FileText, KeyRound, ListPlus, Trash2 } from "lucide-react";
import { useState } from "react";
import { timeAgo } from "../../core/format";
import { copyText, Modal } from "../../core/ui";
import { expiryDate, grantsLine, SCOPE_LABELS, type AgentKey, type SavedCredential } from "./keys";
import { buildPrompt } from "./prompt";
import { PromptPreview } from "./PromptPreview";
import { revealKey, revokeKey } from "./requests";

/** What the hidden key field shows: the prefix of every agent key and bullets. */
export const MASKED_KEY = "tvsk_" + "•".repeat(16);

export interface KeyWorkspaceProps {
  /** The chosen key; the workspace is rebuilt (and a shown key dropped) when it changes. */
  agentKey: AgentKey | null;
  credentials: readonly SavedCredential[];
  base: string;
  nowMs: number;
  busy: boolean;
  /** Runs one action at a time; a failure is told by the page, which reads the list again. */
  run: (action: () => Promise<void>) => Promise<void>;
  task: string;
  onTask: (task: string) => void;
  onRevoked: () => Promise<void>;
  onDocuments: () => void;
}

/** The chosen key's detail and the prompt built for it. The key in clear lives in this component's state only. */
export function KeyWorkspace({ agentKey, credentials, base, nowMs, busy, run, task, onTask, onRevoked, onDocuments }: KeyWorkspaceProps) {
  const [shown, setShown] = useState<string | null>(null);
  const [confirming, setConfirming] = useState(false);
  const [taskOpen, setTaskOpen] = useState(false);

  const prompt = (token: string | null) => buildPrompt({ base, key: agentKey, token, task });
  const act = (action: (id: string) => Promise<void>) => {
    if (agentKey && !busy) void run(() => action(agentKey.id));
  };
  const show = () => act(async (id) => setShown(await revealKey(id)));
  // Copies reveal afresh and keep nothing: the key goes to the clipboard, not into the page.
  const copyKey = () => act(async (id) => void (await copyText(shown ?? (await revealKey(id)))));
  const copyPrompt = () => act(async (id) => void (await copyText(prompt(shown ?? (await revealKey(id))))));
  const revoke = () =>
    act(async (id) => {
      try {
        await revokeKey(id);
        setShown(null);
      } finally {
        setConfirming(false);
      }
      await onRevoked();
    });

  const grants = agentKey ? grantsLine(agentKey, credentials) : null;
  return (
    <div className="xa-work">
      <section className="panel xa-detail" aria-label="密钥详情">
        {!agentKey ? (
          <div className="xa-intro">
            <KeyRound size={26} aria-hidden />
            <h2>创建第一把 Agent SK</h2>
            <p className="muted">选择面板编辑或服务器运维权限。密钥有效期为 30 天，期间可随时查看、复制或撤销。</p>
          </div>
        ) : (
          <>
            <header className="xa-detail-head">
              <div>
                <h2>{agentKey.name || agentKey.id}</h2>
                <span className="pill">{SCOPE_LABELS[agentKey.scope]}</span>
              </div>
              <button type="button" className="button small danger" disabled={busy} onClick={() => setConfirming(true)}>
                <Trash2 size={14} aria-hidden />
                撤销
              </button>
            </header>
            <label className="field-label" htmlFor="xa-sk">
              Agent SK
            </label>
            <div className="xa-sk">
              <input
                id="xa-sk"
                className="input mono"
                readOnly
                value={shown ?? MASKED_KEY}
                onFocus={(event) => event.currentTarget.select()}
                spellCheck={false}
                autoComplete="off"
              />
              <button
                type="button"
                className="icon-button"
                aria-label={shown ? "隐藏密钥" : "查看密钥"}
                title={shown ? "隐藏密钥" : "查看密钥"}
                disabled={busy}
                onClick={shown ? () => setShown(null) : show}
              >
                {shown ? <EyeOff size={16} aria-hidden /> : <Eye size={16} aria-hidden />}
              </button>
              <button type="button" className="button" disabled={busy} onClick={copyKey}>
                <Copy size={14} aria-hidden />
                复制 SK
              </button>
            </div>
            <p className="muted xa-info">
              {agentKey.expiresMs !== null && <span>{expiryDate(agentKey.expiresMs)} 到期</span>}
              <span>{agentKey.lastUsedMs !== null ? "最近使用 " + timeAgo(agentKey.lastUsedMs / 1000, nowMs) : "尚未使用"}</span>
            </p>
            {grants && <p className="muted xa-info">{grants}</p>}
          </>
        )}
      </section>

      <section className="panel xa-prompt">
        <header className="xa-prompt-head">
          <h2>Agent 提示词</h2>
          <div className="xa-prompt-actions">
            <button type="button" className="button small ghost" onClick={onDocuments}>
              <FileText size={14} aria-hidden />
              接入文档
            </button>
            <button type="button" className="button small ghost" aria-expanded={taskOpen} onClick={() => setTaskOpen((open) => !open)}>
              <ListPlus size={14} aria-hidden />
              {taskOpen ? "收起任务" : task.trim() !== "" ? "修改任务" : "添加任务"}
            </button>
            <button type="button" className="button small primary" disabled={!agentKey || busy} onClick={copyPrompt}>
              <Copy size={14} aria-hidden />
              复制提示词
            </button>
          </div>
        </header>
        {taskOpen && (
          <div className="field">
            <label className="field-label" htmlFor="xa-task">
              任务说明
            </label>
            <textarea
              id="xa-task"
              className="textarea"
              rows={2}
              autoFocus
              placeholder="例如，为主容器添加最近 24 小时的内存曲线。"
              value={task}
              onChange={(event) => onTask(event.target.value)}
            />
          </div>
        )}
        <PromptPreview text={prompt(shown)} />
        <p className="muted xa-caption">{agentKey ? `复制时会带上「${agentKey.name || agentKey.id}」的 SK。` : "新建密钥后即可复制。"}</p>
      </section>

      {confirming && agentKey && (
        <Modal
          title="撤销 Agent SK"
          onClose={() => setConfirming(false)}
          footer={
            <>
              <button type="button" className="button ghost" onClick={() => setConfirming(false)}>
                取消
              </button>
              <button type="button" className="button danger" disabled={busy} onClick={revoke}>
                确认撤销
              </button>
            </>
          }
        >
          <p>「{agentKey.name || agentKey.id}」的 SK 将立即失效。其他 Agent 的 SK、已创建的图表和采集器会保留。</p>
        </Modal>
      )}
    </div>
  );
}
