import { useQueryClient } from "@tanstack/react-query";
import { useRef, useState } from "react";
import { api } from "../core/api";
import { refresh, settingsKey } from "../core/query";
import { toast } from "../core/toast/notify";
import { isRecord } from "../core/types/loose";
import { Field } from "../core/ui";
import { BUCKETS, editsAfterSave, generalPatch, intervalChoices, intervalLabel, minutesLabel, savedGeneral, type GeneralEdits } from "./general-form";
import type { SettingsView } from "./read-settings";

/** Instance name, public address, usage curves and the default collection period, saved together. */
export function GeneralForm({ settings }: { settings: SettingsView }) {
  const client = useQueryClient();
  const [edits, setEdits] = useState<GeneralEdits>({});
  const editsRef = useRef(edits);
  const [saving, setSaving] = useState(false);
  const shown = { ...savedGeneral(settings), ...edits };
  const edit = (change: GeneralEdits) =>
    setEdits((e) => {
      const next = { ...e, ...change };
      editsRef.current = next;
      return next;
    });

  async function save() {
    const sent = { ...edits };
    setSaving(true);
    try {
      const answer = await api.patch("/api/settings", generalPatch(shown));
      await client.cancelQueries({ queryKey: settingsKey() });
      if (isRecord(answer)) client.setQueryData(settingsKey(), answer);
      else void refresh("settings");
      void refresh(["overview", "project"]);
      toast("已保存");
      const left = editsAfterSave(editsRef.current, sent);
      editsRef.current = left;
      setEdits(left);
    } catch (err) {
      toast((err as Error).message, "error");
    } finally {
      setSaving(false);
    }
  }

  return (
    <div className="general-form">
      <div className="settings-grid">
        <Field label="实例名称">
          {(control) => <input {...control} className="input" value={shown.instanceName} onChange={(e) => edit({ instanceName: e.target.value })} />}
        </Field>
        <Field label="对外地址" hint={settings.detectedUrl ? `用于生成任务上报地址。检测到：${settings.detectedUrl}` : "用于生成任务上报地址。"}>
          {(control) => (
            <input
              {...control}
              className="input mono"
              value={shown.publicUrl}
              placeholder={settings.detectedUrl}
              spellCheck={false}
              onChange={(e) => edit({ publicUrl: e.target.value })}
            />
          )}
        </Field>
        <div className="field settings-wide">
          <span className="field-label" id="usage-curve-label">
            流量与请求数曲线
          </span>
          <div className="segmented" role="group" aria-labelledby="usage-curve-label">
            {(
              [
                ["cumulative", "累计"],
                ["interval", "分时"],
              ] as const
            ).map(([key, label]) => (
              <button
                key={key}
                type="button"
                className={`segment${shown.usageCurve === key ? " on" : ""}`}
                aria-pressed={shown.usageCurve === key}
                onClick={() => edit({ usageCurve: key })}
              >
                {label}
              </button>
            ))}
          </div>
          <p className="field-hint">默认显示累计值。切换曲线不影响采集频率，CDN 详情仍按 5 分钟显示。</p>
        </div>
        {shown.usageCurve === "interval" && (
          <div className="field settings-wide">
            <span className="field-label" id="usage-bucket-label">
              合并周期
            </span>
            <div className="segmented" role="group" aria-labelledby="usage-bucket-label">
              {BUCKETS.map((m) => (
                <button
                  key={m}
                  type="button"
                  className={`segment${shown.usageBucketMinutes === m ? " on" : ""}`}
                  aria-pressed={shown.usageBucketMinutes === m}
                  onClick={() => edit({ usageBucketMinutes: m })}
                >
                  {minutesLabel(m)}
                </button>
              ))}
            </div>
          </div>
        )}
        <Field label="默认采集周期" hint="新建采集器时使用，可在采集器上单独调整">
          {(control) => (
            <select {...control} className="select" value={shown.defaultInterval ?? ""} onChange={(e) => edit({ defaultInterval: Number(e.target.value) })}>
              {shown.defaultInterval === null && <option value="">—</option>}
              {intervalChoices(settings.defaultInterval).map((s) => (
                <option key={s} value={s}>
                  {intervalLabel(s)}
                </option>
              ))}
            </select>
          )}
        </Field>
      </div>
      <div className="settings-actions">
        <button type="button" className="button primary" disabled={saving} onClick={() => void save()}>
          保存
        </button>
      </div>
    </div>
  );
}
