import { Eye, LoaderCircle, PlugZap } from "lucide-react";
import { useState, type FormEvent } from "react";
import { KEY_PREFIX } from "../config";
import { DEMO_ID } from "../connections/connection";
import { saveConnection } from "../connections/connection-store";
import { toast } from "../toast/notify";
import { Field } from "../ui/Field";
import { Tabs } from "../ui/Tabs";
import { codeOrigin, connectTarget, identify, savedName, type ConnectFields, type ConnectTab } from "./connect-form";

const TABS = [
  { id: "code", label: "连接码" },
  { id: "manual", label: "地址 + 密钥" },
] as const;

export interface ConnectFormProps {
  initialMessage: string;
  /** Makes a connection active and starts the page afresh for it. */
  onSwitch: (id: string) => void;
}

export function ConnectForm({ initialMessage, onSwitch }: ConnectFormProps) {
  const [tab, setTab] = useState<ConnectTab>("code");
  const [fields, setFields] = useState<ConnectFields>({ code: "", address: "", key: "", name: "" });
  const [busy, setBusy] = useState(false);
  const [message, setMessage] = useState(initialMessage);
  const set = (name: keyof ConnectFields) => (event: { target: { value: string } }) => setFields((f) => ({ ...f, [name]: event.target.value }));
  const origin = tab === "code" ? codeOrigin(fields.code) : null;

  async function submit(event: FormEvent) {
    event.preventDefault();
    if (busy) return;
    setMessage("");
    const target = connectTarget(tab, fields);
    if ("message" in target) {
      setMessage(target.message);
      return;
    }
    setBusy(true);
    let connected: string | null = null;
    try {
      const identity = await identify(target);
      const saved = saveConnection(savedName(target, identity), target.address, target.key);
      toast("已连接 " + saved.name);
      connected = saved.id;
    } catch (err) {
      setMessage(err instanceof Error ? err.message : String(err));
    } finally {
      setBusy(false);
    }
    if (connected) onSwitch(connected);
  }

  return (
    <form className="connect-form" onSubmit={submit} noValidate aria-busy={busy}>
      <Tabs current={tab} onChange={setTab} items={TABS} label="连接方式" className="connect-tabs" />
      {tab === "code" ? (
        <Field label="连接码" hint="粘贴以 tv1: 开头的整段连接码，已包含端口和密钥">
          {(control) => (
            <textarea
              {...control}
              className="textarea mono connect-code"
              rows={4}
              placeholder="tv1:…"
              spellCheck={false}
              autoComplete="off"
              autoCapitalize="off"
              value={fields.code}
              onChange={set("code")}
            />
          )}
        </Field>
      ) : (
        <>
          <Field label="服务器地址" hint="例如 https://ops.example.com:7241 或 http://192.168.1.20:7241">
            {(control) => (
              <input
                {...control}
                className="input"
                type="text"
                inputMode="url"
                placeholder="https://…"
                spellCheck={false}
                autoComplete="url"
                autoCapitalize="off"
                value={fields.address}
                onChange={set("address")}
              />
            )}
          </Field>
          <Field
            label="连接密钥"
            hint={
              <>
                以 {KEY_PREFIX} 开头，在服务器上运行 <code>tervala info</code> 可查看
              </>
            }
          >
            {(control) => (
              <input
                {...control}
                className="input mono"
                type="password"
                placeholder={KEY_PREFIX + "…"}
                autoComplete="off"
                spellCheck={false}
                value={fields.key}
                onChange={set("key")}
              />
            )}
          </Field>
        </>
      )}
      <Field label="显示名称（可选）">
        {(control) => <input {...control} className="input" type="text" placeholder="例如 香港运维机" value={fields.name} onChange={set("name")} />}
      </Field>
      {origin && (
        <p className="connect-target">
          连接至 <span className="mono">{origin}</span>
        </p>
      )}
      {message && (
        <p className="connect-message" role="alert">
          {message}
        </p>
      )}
      <button type="submit" className="button primary connect-submit" disabled={busy}>
        {busy ? <LoaderCircle size={16} className="spin" aria-hidden /> : <PlugZap size={16} aria-hidden />} 连接
      </button>
      <button type="button" className="button connect-demo" disabled={busy} onClick={() => onSwitch(DEMO_ID)}>
        <Eye size={16} aria-hidden /> 先看看演示数据
      </button>
    </form>
  );
}
