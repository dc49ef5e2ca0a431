import { Loader2 } from "lucide-react";
import { useEffect, useId, useRef, useState } from "react";
import { api } from "../../core/api";
import { refresh } from "../../core/query";
import { toast } from "../../core/toast/notify";
import { Field, Modal } from "../../core/ui";
import { EMPTY_FORM, formProblem, serverBody, type ServerForm } from "./add-server";
import { failure } from "./server-actions";

const KEY_PLACEHOLDER = "-----BEGIN OPENSSH PRIVATE KEY-----";
// Credentials are typed, not recalled: no saved password, no spelling or correction on the key.
const SECRET_INPUT = { autoComplete: "off", autoCorrect: "off", autoCapitalize: "off", spellCheck: false } as const;

/**
 * The add-server dialog. It starts empty each time it opens (it is mounted only while open) and
 * forgets the password and the key once the server has answered; they are posted once, straight
 * from this form, and kept nowhere else.
 */
export function AddServerDialog({ onClose }: { onClose: () => void }) {
  const [form, setForm] = useState<ServerForm>(() => ({ ...EMPTY_FORM }));
  const [error, setError] = useState("");
  const [busy, setBusy] = useState(false);
  const running = useRef(false);
  const hostInput = useRef<HTMLInputElement>(null);
  const formId = useId();
  // After the modal's own effect, which focuses the dialog box.
  useEffect(() => hostInput.current?.focus(), []);

  const set = (name: keyof ServerForm) => (event: { target: { value: string } }) => setForm((f) => ({ ...f, [name]: event.target.value }));

  async function save() {
    if (running.current) return;
    setError("");
    const problem = formProblem(form);
    if (problem) {
      setError(problem);
      return;
    }
    running.current = true;
    setBusy(true);
    try {
      await api.post("/api/servers", serverBody(form));
      toast("服务器已接入，正在探查");
      void refresh(["servers", "overview"]);
      onClose();
    } catch (err) {
      setError(failure(err));
    } finally {
      setForm((f) => ({ ...f, password: "", privateKey: "" }));
      running.current = false;
      setBusy(false);
    }
  }

  return (
    <Modal
      title="添加服务器"
      onClose={onClose}
      footer={
        <>
          <button type="button" className="button" onClick={onClose}>
            取消
          </button>
          <button type="submit" form={formId} className="button primary" disabled={busy} aria-busy={busy}>
            {busy && <Loader2 size={15} className="spin" aria-hidden />}
            测试连接并保存
          </button>
        </>
      }
    >
      <form
        id={formId}
        className="add-server"
        autoComplete="off"
        onSubmit={(event) => {
          event.preventDefault();
          void save();
        }}
      >
        <div className="add-server-row">
          <Field label="IP / 域名">
            {(control) => (
              <input
                {...control}
                ref={hostInput}
                className="input mono"
                placeholder="203.0.113.10"
                value={form.host}
                onChange={set("host")}
                {...SECRET_INPUT}
              />
            )}
          </Field>
          <Field label="SSH 端口">
            {(control) => <input {...control} className="input mono" inputMode="numeric" value={form.port} onChange={set("port")} {...SECRET_INPUT} />}
          </Field>
        </div>
        <div className="add-server-row">
          <Field label="用户名">{(control) => <input {...control} className="input" value={form.user} onChange={set("user")} {...SECRET_INPUT} />}</Field>
          <Field label="名称">{(control) => <input {...control} className="input" placeholder="可选" value={form.name} onChange={set("name")} />}</Field>
        </div>
        <Field label="密码（或私钥口令）">
          {(control) => (
            <input
              {...control}
              type="password"
              className="input"
              value={form.password}
              onChange={set("password")}
              {...SECRET_INPUT}
              autoComplete="new-password"
            />
          )}
        </Field>
        <Field label="私钥（可选）">
          {(control) => (
            <textarea
              {...control}
              className="textarea mono"
              rows={5}
              placeholder={KEY_PLACEHOLDER}
              value={form.privateKey}
              onChange={set("privateKey")}
              {...SECRET_INPUT}
            />
          )}
        </Field>
        <p className="add-server-note">凭据只保存在你的 Tervala 服务端（权限 0600 的数据文件），不会发送给模型。</p>
        {error && (
          <p className="notice error" role="alert">
            {error}
          </p>
        )}
      </form>
    </Modal>
  );
}
