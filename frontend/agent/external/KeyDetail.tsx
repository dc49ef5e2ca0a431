import { Copy, Eye, EyeOff, KeyRound, Trash2 } from "lucide-react";
import { timeAgo } from "../../core/format";
import { expiryDate, grantsLine, SCOPE_LABELS, type AgentKey, type SavedCredential } from "./keys";

/** What the hidden key field shows: the prefix of every agent key and bullets. */
export const MASKED_KEY = "tvsk_" + "•".repeat(16);

export interface KeyDetailProps {
  agentKey: AgentKey | null;
  credentials: readonly SavedCredential[];
  /** The key in clear while shown. */
  shown: string | null;
  nowMs: number;
  busy: boolean;
  onShow: () => void;
  onHide: () => void;
  onCopy: () => void;
  onRevoke: () => void;
}

/** The chosen key: its name, scope, the masked or shown key, expiry, last use and grants. */
export function KeyDetail({ agentKey, credentials, shown, nowMs, busy, onShow, onHide, onCopy, onRevoke }: KeyDetailProps) {
  if (!agentKey) {
    return (
      <section className="panel xa-detail" aria-label="密钥详情">
        <div className="xa-intro">
          <KeyRound size={26} aria-hidden />
          <h2>创建第一把 Agent SK</h2>
          <p className="muted">选择面板编辑或服务器运维权限。密钥有效期为 30 天，期间可随时查看、复制或撤销。</p>
        </div>
      </section>
    );
  }
  const grants = grantsLine(agentKey, credentials);
  const eye = shown ? "隐藏密钥" : "查看密钥";
  return (
    <section className="panel xa-detail" aria-label="密钥详情">
      <header className="xa-detail-head">
        <div>
          <h2>{agentKey.name || agentKey.id}</h2>
          <span className="pill">{SCOPE_LABELS[agentKey.scope]}</span>
        </div>
        <button type="button" className="button small danger" disabled={busy} onClick={onRevoke}>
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
        <button type="button" className="icon-button" aria-label={eye} title={eye} disabled={busy} onClick={shown ? onHide : onShow}>
          {shown ? <EyeOff size={16} aria-hidden /> : <Eye size={16} aria-hidden />}
        </button>
        <button type="button" className="button" disabled={busy} onClick={onCopy}>
          <Copy size={14} aria-hidden />
          复制 SK
        </button>
      </div>
      <p className="muted xa-info">
        {agentKey.expiresMs !== null && <span>{expiryDate(agentKey.expiresMs)} 到期</span>}
        <span>{agentKey.lastUsedMs !== null ? "最近使用 " + timeAgo(agentKey.lastUsedMs / 1000, nowMs) : "尚未使用"}</span>
      </p>
      {grants && <p className="muted xa-info">{grants}</p>}
    </section>
  );
}
