import { Check, ChevronDown } from "lucide-react";
import { useState } from "react";
import { Field, Modal } from "../../core/ui";
import { SCOPE_LABELS, type SavedCredential, type Scope } from "./keys";
import type { NewKey } from "./requests";

export interface NewKeyDialogProps {
  credentials: readonly SavedCredential[];
  /** Creates the key; a rejection's text shows in the dialog, which keeps what was typed. */
  onCreate: (key: NewKey) => Promise<void>;
  onClose: () => void;
}

const SCOPE_TEXTS: Record<Scope, string> = {
  panel: "读取项目指标，编辑架构图、组件源码、尺寸和布局，预览数据。",
  ops: "包含面板编辑，还能配置采集器、告警和动作、删除项目，在本机和已连接服务器执行命令。",
};

export function NewKeyDialog({ credentials, onCreate, onClose }: NewKeyDialogProps) {
  const [name, setName] = useState("");
  const [scope, setScope] = useState<Scope>("panel");
  const [granted, setGranted] = useState<string[]>([]);
  const [sending, setSending] = useState(false);
  const [error, setError] = useState("");

  async function create() {
    if (sending || name.trim() === "") return;
    setSending(true);
    setError("");
    try {
      await onCreate({ name, scope, credentials: granted });
    } catch (failure) {
      setError(failure instanceof Error ? failure.message : String(failure));
      setSending(false);
    }
  }

  const toggle = (id: string) => setGranted((ids) => (ids.includes(id) ? ids.filter((x) => x !== id) : [...ids, id]));

  return (
    <Modal
      title="新建外置 Agent 密钥"
      onClose={() => !sending && onClose()}
      footer={
        <>
          <button type="button" className="button ghost" onClick={onClose} disabled={sending}>
            取消
          </button>
          <button type="button" className="button primary" disabled={sending || name.trim() === ""} onClick={() => void create()}>
            生成密钥
          </button>
        </>
      }
    >
      <form
        className="xa-new"
        onSubmit={(event) => {
          event.preventDefault();
          void create();
        }}
      >
        <Field label="Agent 名称" hint="有效期 30 天，期间可随时查看和撤销。">
          {(control) => (
            <input
              {...control}
              className="input"
              autoFocus
              maxLength={60}
              placeholder="例如 Codex · 日常运维"
              value={name}
              onChange={(event) => setName(event.target.value)}
            />
          )}
        </Field>
        <fieldset className="xa-scopes">
          <legend className="field-label">访问范围</legend>
          {(["panel", "ops"] as const).map((option) => (
            <button
              key={option}
              type="button"
              className={`xa-scope${scope === option ? " chosen" : ""}`}
              aria-pressed={scope === option}
              onClick={() => setScope(option)}
            >
              <span className="xa-scope-title">
                {SCOPE_LABELS[option]}
                {scope === option && <Check size={15} aria-hidden />}
              </span>
              <span className="xa-scope-text">{SCOPE_TEXTS[option]}</span>
            </button>
          ))}
        </fieldset>
        {scope === "ops" && <p className="notice xa-warn">仅交给可信 Agent。命令可直接执行并访问主机文件，权限与服务进程或对应 SSH 账号相同。</p>}
        {credentials.length > 0 && (
          <details className="xa-grants">
            <summary>
              授权读取已保存的密钥 · 已选 {granted.length}
              <ChevronDown size={14} aria-hidden />
            </summary>
            <p className="muted">勾选后对方可按项读取明文。密钥换新后需重新授权。运维操作可直接复用 SSH 连接。</p>
            {credentials.map((credential) => (
              <label key={credential.id} className="xa-grant">
                <input type="checkbox" checked={granted.includes(credential.id)} onChange={() => toggle(credential.id)} />
                {credential.name}
              </label>
            ))}
          </details>
        )}
        {error && (
          <p className="notice error" role="alert">
            {error}
          </p>
        )}
      </form>
    </Modal>
  );
}
