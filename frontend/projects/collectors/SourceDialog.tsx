import { Field, Modal } from "../../core/ui";
import { SOURCE_PERIOD } from "./periods";
import { sourceProblems, type SourceForm } from "./source-form";

export interface SourceDialogProps {
  title: string;
  form: SourceForm;
  onChange: (form: SourceForm) => void;
  demo: boolean;
  busy: boolean;
  /** The last save's failure, shown inside the dialog. */
  error: string;
  onSave: () => void;
  onClose: () => void;
}

/** The fields of a script data source: name, prefix, period and the shell script it runs. */
export function SourceDialog({ title, form, onChange, demo, busy, error, onSave, onClose }: SourceDialogProps) {
  const problems = sourceProblems(form);
  const set = (change: Partial<SourceForm>) => onChange({ ...form, ...change });
  return (
    <Modal
      title={title}
      onClose={onClose}
      wide
      footer={
        <>
          <button type="button" className="button" onClick={onClose}>
            取消
          </button>
          <button type="button" className="button primary" disabled={busy || problems.length > 0} onClick={onSave}>
            {demo ? "添加演示数据" : "保存并执行"}
          </button>
        </>
      }
    >
      <div className="studio">
        <div className="studio-fields">
          <Field label="采集器名称">
            {(control) => <input {...control} className="input" value={form.name} onChange={(e) => set({ name: e.target.value })} />}
          </Field>
          <Field label="指标前缀" error={problems.includes("prefix") ? "前缀不能为空" : undefined}>
            {(control) => <input {...control} className="input mono" value={form.prefix} onChange={(e) => set({ prefix: e.target.value })} />}
          </Field>
          <Field label="周期 · 秒" error={problems.includes("period") ? `请填写 ${SOURCE_PERIOD.min}–${SOURCE_PERIOD.max} 之间的整数秒` : undefined}>
            {(control) => (
              <input
                {...control}
                className="input"
                type="number"
                inputMode="numeric"
                min={SOURCE_PERIOD.min}
                max={SOURCE_PERIOD.max}
                step={1}
                value={form.period}
                onChange={(e) => set({ period: e.target.value })}
              />
            )}
          </Field>
        </div>
        <h3 className="studio-heading">Shell 脚本</h3>
        <textarea
          className="textarea mono studio-script"
          aria-label="采集脚本"
          spellCheck={false}
          value={form.script}
          onChange={(e) => set({ script: e.target.value })}
        />
        <p className="studio-hint">
          示例依赖 Python 3。将 repo 换成公开仓库，或自行输出数字或 JSON，如 <code>{'{"metrics":{"stars":123}}'}</code>。在组件编辑器内选择{" "}
          <code>{form.prefix}stars</code> 即可使用历史数据。
        </p>
        <p className="notice">
          {demo
            ? "演示模式只生成示例数据，不会运行脚本。"
            : "脚本会以服务进程权限在 Tervala 主机上定时执行。请先核对代码，凭证请从主机安全配置读取，不要写入脚本或输出。"}
        </p>
        {error !== "" && (
          <p className="notice error" role="alert">
            {error}
          </p>
        )}
      </div>
    </Modal>
  );
}
