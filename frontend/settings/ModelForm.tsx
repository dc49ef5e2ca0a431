import { Check, List, Save, Search } from "lucide-react";
import { useState } from "react";
import { api } from "../core/api";
import { textOf } from "../core/format";
import { refresh } from "../core/query";
import { toast } from "../core/toast/notify";
import { isRecord } from "../core/types/loose";
import { Field } from "../core/ui";
import {
  initialModelForm,
  keyHint,
  matchingModels,
  modelPatch,
  needsNewerServer,
  protocolInfo,
  PROTOCOLS,
  SEARCH_ABOVE,
  switchProtocol,
  THINKING_LEVELS,
  type ModelForm as Form,
} from "./model-form";
import { modelIds, type SettingsView } from "./read-settings";

/** The model provider: protocol, address, key, model (typed or discovered) and thinking strength. */
export function ModelForm({ settings }: { settings: SettingsView }) {
  const [form, setForm] = useState<Form>(() => initialModelForm(settings));
  const [listOpen, setListOpen] = useState(false);
  const [search, setSearch] = useState("");
  const [error, setError] = useState("");
  const [discovering, setDiscovering] = useState(false);
  const [saving, setSaving] = useState(false);
  const busy = discovering || saving;
  const info = protocolInfo(form.protocol);
  const old = needsNewerServer(settings, form.protocol);
  const hint = keyHint(settings.hasApiKey, form.baseUrl, settings.modelBaseUrl);
  const set = (change: Partial<Form>) => setForm((f) => ({ ...f, ...change }));

  async function discover() {
    setDiscovering(true);
    setError("");
    try {
      const answer = await api.post("/api/settings/models/discover", {
        modelProtocol: form.protocol,
        baseUrl: form.baseUrl.trim(),
        apiKey: form.apiKey.trim(),
      });
      const models = isRecord(answer) ? modelIds(answer.models) : [];
      const baseUrl = isRecord(answer) ? textOf(answer.baseUrl) : "";
      setForm((f) => ({ ...f, models, baseUrl: baseUrl || f.baseUrl }));
      setSearch("");
      setListOpen(true);
    } catch (err) {
      setError((err as Error).message);
    } finally {
      setDiscovering(false);
    }
  }

  async function save() {
    setSaving(true);
    try {
      await api.patch("/api/settings", modelPatch(form));
      void refresh(["settings", "agent-status"]);
      toast("模型配置已保存，下一条消息起生效");
      setForm((f) => ({ ...f, apiKey: "", memory: {} }));
      setListOpen(false);
      setError("");
    } catch (err) {
      toast((err as Error).message, "error");
    } finally {
      setSaving(false);
    }
  }

  const shown = matchingModels(form.models, search);
  return (
    <div className="model-form">
      <div className="segmented" role="group" aria-label="协议">
        {PROTOCOLS.map((p) => (
          <button
            key={p.key}
            type="button"
            className={`segment${p.key === form.protocol ? " on" : ""}`}
            aria-pressed={p.key === form.protocol}
            disabled={busy}
            onClick={() => {
              setForm((f) => switchProtocol(f, p.key));
              setListOpen(false);
            }}
          >
            {p.label}
          </button>
        ))}
      </div>
      {old && <p className="notice">当前服务端需要更新才能使用 {info.label} 协议。</p>}
      <div className="settings-grid">
        <Field label="接口地址 · Base URL" hint={`无需填写 ${info.path}`}>
          {(control) => (
            <input
              {...control}
              className="input mono"
              value={form.baseUrl}
              placeholder={`https://api.example.com${info.suffix}`}
              spellCheck={false}
              onChange={(e) => {
                // Another address means another provider: its models are not these.
                set({ baseUrl: e.target.value, models: [] });
                setListOpen(false);
              }}
            />
          )}
        </Field>
        <Field label="API Key" hint={hint.hint}>
          {(control) => (
            <input
              {...control}
              className="input mono"
              type="password"
              autoComplete="off"
              value={form.apiKey}
              placeholder={hint.placeholder}
              onChange={(e) => {
                // A new key for the same provider keeps the saved list; discovery refreshes it on request.
                set({ apiKey: e.target.value });
                setListOpen(false);
              }}
            />
          )}
        </Field>
        <Field label="模型 ID">
          {(control) => (
            <div className="model-id-row">
              <input
                {...control}
                className="input mono"
                value={form.model}
                placeholder="手动输入或从列表选择"
                spellCheck={false}
                onChange={(e) => set({ model: e.target.value })}
              />
              {form.models.length > 0 && (
                <button
                  type="button"
                  className="icon-button"
                  aria-label="选择模型"
                  title="选择模型"
                  aria-expanded={listOpen}
                  onClick={() => setListOpen((o) => !o)}
                >
                  <List size={16} aria-hidden />
                </button>
              )}
            </div>
          )}
        </Field>
        <Field label="思考强度">
          {(control) => (
            <select {...control} className="select" value={form.thinking} onChange={(e) => set({ thinking: e.target.value })}>
              {THINKING_LEVELS.map((t) => (
                <option key={t.key} value={t.key}>
                  {t.label}
                </option>
              ))}
            </select>
          )}
        </Field>
      </div>
      {listOpen && form.models.length > 0 && (
        <div className="model-list">
          <p className="field-label">可用模型 · {form.models.length}</p>
          {form.models.length > SEARCH_ABOVE && (
            <label className="model-search">
              <Search size={14} aria-hidden />
              <input className="input" placeholder="搜索模型" aria-label="搜索模型" value={search} onChange={(e) => setSearch(e.target.value)} />
            </label>
          )}
          {shown.length === 0 ? (
            <p className="muted">没有匹配的模型</p>
          ) : (
            <div className="model-choices">
              {shown.map((m) => (
                <button
                  key={m}
                  type="button"
                  className={`model-choice${m === form.model ? " on" : ""}`}
                  aria-pressed={m === form.model}
                  onClick={() => {
                    set({ model: m });
                    setListOpen(false);
                  }}
                >
                  {m === form.model && <Check size={13} aria-hidden />}
                  {m}
                </button>
              ))}
            </div>
          )}
        </div>
      )}
      {error && (
        <p className="notice error" role="alert">
          {error}
        </p>
      )}
      <div className="settings-actions">
        <button
          type="button"
          className="button primary"
          disabled={busy || old || form.baseUrl.trim() === "" || form.model.trim() === ""}
          onClick={() => void save()}
        >
          <Save size={14} aria-hidden />
          保存模型配置
        </button>
        <button type="button" className="button" disabled={busy || old || form.baseUrl.trim() === ""} onClick={() => void discover()}>
          <Search size={14} aria-hidden />
          获取可用模型
        </button>
      </div>
    </div>
  );
}
