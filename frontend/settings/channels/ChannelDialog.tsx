import { useRef, useState } from "react";
import { toast } from "../../core/toast/notify";
import { Field, Modal } from "../../core/ui";
import { channelBody, formFromChannel, newChannelForm, projectOptions, severityOptions, withType, type ChannelForm } from "./channel-form";
import { CHANNEL_TYPES, channelTypeInfo, channelTypeLabel } from "./channel-types";
import { saveChannel } from "./channels-api";
import type { ChannelRecord, ProjectChoice } from "./read-channels";
import { ScriptEditor } from "./ScriptEditor";

export interface ChannelDialogProps {
  /** The channel being edited; none when adding. */
  stored?: ChannelRecord;
  projects: readonly ProjectChoice[];
  onClose: () => void;
}

const KEPT_PLACEHOLDER = "已绑定，留空保留";

/** Adds or edits a channel; a failed save keeps the dialog open with what was typed. */
export function ChannelDialog({ stored, projects, onClose }: ChannelDialogProps) {
  const [form, setForm] = useState<ChannelForm>(() => (stored ? formFromChannel(stored) : newChannelForm()));
  const [saving, setSaving] = useState(false);
  const inFlight = useRef(false);
  const info = channelTypeInfo(form.type);
  const script = form.type === "script";
  const set = (change: Partial<ChannelForm>) => setForm((f) => ({ ...f, ...change }));
  const setConfig = (key: string, value: string) => setForm((f) => ({ ...f, config: { ...f.config, [key]: value } }));

  async function save() {
    if (inFlight.current) return;
    const result = channelBody(form, stored);
    if (!result.ok) {
      toast(result.error, "error");
      return;
    }
    inFlight.current = true;
    setSaving(true);
    try {
      await saveChannel(stored?.id, result.body);
      toast(!stored && form.type === "script" ? "已保存，渠道暂未启用" : "已保存通知渠道");
      onClose();
    } catch (err) {
      toast((err as Error).message, "error");
    } finally {
      inFlight.current = false;
      setSaving(false);
    }
  }

  const typeChoices = CHANNEL_TYPES.map((t) => ({ value: t.key as string, label: t.label }));
  if (!info) typeChoices.push({ value: form.type, label: form.type || "—" });

  return (
    <Modal
      title={stored ? "编辑通知渠道" : "添加通知渠道"}
      wide={script}
      onClose={onClose}
      footer={
        <>
          <button type="button" className="button" onClick={onClose}>
            取消
          </button>
          <button type="button" className="button primary" disabled={saving} onClick={() => void save()}>
            {saving ? "保存中…" : "保存渠道"}
          </button>
        </>
      }
    >
      <form
        className="channel-form"
        onSubmit={(event) => {
          event.preventDefault();
          void save();
        }}
      >
        <div className="channel-form-grid">
          <Field label="类型">
            {(control) => (
              <select
                {...control}
                className="select"
                value={form.type}
                disabled={stored !== undefined}
                onChange={(event) => setForm((f) => withType(f, event.target.value))}
              >
                {typeChoices.map((t) => (
                  <option key={t.value} value={t.value}>
                    {t.label}
                  </option>
                ))}
              </select>
            )}
          </Field>
          <Field label="名称">
            {(control) => (
              <input
                {...control}
                className="input"
                value={form.name}
                placeholder={channelTypeLabel(form.type)}
                onChange={(e) => set({ name: e.target.value })}
              />
            )}
          </Field>
          <Field label="关联项目">
            {(control) => (
              <select {...control} className="select" value={form.projectId} onChange={(e) => set({ projectId: e.target.value })}>
                {projectOptions(projects, form.projectId).map((p) => (
                  <option key={p.value} value={p.value}>
                    {p.label}
                  </option>
                ))}
              </select>
            )}
          </Field>
          {!script &&
            info?.fields.map((field) => {
              const kept = form.kept.includes(field.key);
              return (
                <Field key={field.key} label={field.label}>
                  {(control) => (
                    <div className="channel-field-row">
                      <input
                        {...control}
                        className="input mono"
                        type={field.secret ? "password" : "text"}
                        autoComplete="off"
                        spellCheck={false}
                        value={form.config[field.key] ?? ""}
                        placeholder={kept ? KEPT_PLACEHOLDER : field.placeholder}
                        onChange={(e) => setConfig(field.key, e.target.value)}
                      />
                      {kept && field.optional && (
                        <button
                          type="button"
                          className="button small"
                          aria-label={`清除已保存的${field.label}`}
                          onClick={() => setForm((f) => ({ ...f, kept: f.kept.filter((k) => k !== field.key) }))}
                        >
                          清除
                        </button>
                      )}
                    </div>
                  )}
                </Field>
              );
            })}
          <Field label="推送级别" hint={info?.hint}>
            {(control) => (
              <select {...control} className="select" value={form.minSeverity} onChange={(e) => set({ minSeverity: e.target.value })}>
                {severityOptions(form.minSeverity).map((s) => (
                  <option key={s.value} value={s.value}>
                    {s.label}
                  </option>
                ))}
              </select>
            )}
          </Field>
        </div>
        {script && <ScriptEditor form={form} stored={stored} setForm={setForm} />}
      </form>
    </Modal>
  );
}
