import { Plus, X } from "lucide-react";
import type { Dispatch, SetStateAction } from "react";
import { Field } from "../../core/ui";
import { endpointLocked, type ChannelForm } from "./channel-form";
import type { ChannelRecord } from "./read-channels";
import type { SecretRow } from "./secret-map";

interface ScriptEditorProps {
  form: ChannelForm;
  stored?: ChannelRecord;
  setForm: Dispatch<SetStateAction<ChannelForm>>;
}

/** The script channel's fields: request address, public parameters, secret rows, code and its contract. */
export function ScriptEditor({ form, stored, setForm }: ScriptEditorProps) {
  const locked = endpointLocked(stored);
  const setConfig = (key: string, value: string) => setForm((f) => ({ ...f, config: { ...f.config, [key]: value } }));
  const setRows = (change: (rows: SecretRow[]) => SecretRow[]) => setForm((f) => ({ ...f, secrets: change(f.secrets) }));
  const setRow = (index: number, change: Partial<SecretRow>) => setRows((rows) => rows.map((r, i) => (i === index ? { ...r, ...change } : r)));

  return (
    <div className="script-editor">
      <Field label="请求地址" hint={locked ? "地址已锁定。更换地址前请先移除私密字段并保存。" : "固定的公网 HTTPS 地址，查询参数由脚本生成。"}>
        {(control) => (
          <input
            {...control}
            className="input mono"
            value={form.config.endpoint ?? ""}
            readOnly={locked}
            placeholder="https://api.example.com/v1/messages"
            spellCheck={false}
            onChange={(e) => setConfig("endpoint", e.target.value.trim())}
          />
        )}
      </Field>
      <Field label="公开参数 · JSON" hint="适合模板 ID 和业务选项。代码和公开参数对有运维权限的 Agent 可见。">
        {(control) => (
          <textarea
            {...control}
            className="textarea mono"
            rows={2}
            spellCheck={false}
            value={form.config.params ?? ""}
            onChange={(e) => setConfig("params", e.target.value)}
          />
        )}
      </Field>
      <fieldset className="secret-rows">
        <legend className="field-label">私密字段</legend>
        {form.secrets.map((row, index) => (
          <div key={index} className="secret-row">
            <input
              className="input mono"
              aria-label="字段名"
              value={row.name}
              readOnly={row.stored}
              placeholder="token"
              spellCheck={false}
              onChange={(e) => setRow(index, { name: e.target.value })}
            />
            <input
              className="input mono"
              type="password"
              aria-label={`${row.name || "私密字段"}的值`}
              autoComplete="off"
              value={row.value}
              placeholder={row.stored ? "已绑定，留空保留" : "密钥或接收号码"}
              onChange={(e) => setRow(index, { value: e.target.value })}
            />
            <button
              type="button"
              className="icon-button"
              aria-label="移除私密字段"
              title="移除私密字段"
              onClick={() => setRows((rows) => rows.filter((_, i) => i !== index))}
            >
              <X size={15} aria-hidden />
            </button>
          </div>
        ))}
        <div>
          <button type="button" className="button small" onClick={() => setRows((rows) => [...rows, { name: "", value: "", stored: false }])}>
            <Plus size={13} aria-hidden />
            添加私密字段
          </button>
        </div>
        <p className="field-hint">仅保存在服务端。脚本可通过 secrets.字段名 读取，请核对请求地址和代码。</p>
      </fieldset>
      <Field label="通知代码 · JavaScript" hint="build 返回请求，返回 null 跳过事件。可选的 accept 需返回 true 确认受理。">
        {(control) => (
          <textarea
            {...control}
            className="textarea mono script-code"
            rows={13}
            wrap="off"
            spellCheck={false}
            value={form.config.code ?? ""}
            onChange={(e) => setConfig("code", e.target.value)}
          />
        )}
      </Field>
      <details className="script-contract">
        <summary>事件字段与签名函数</summary>
        <p>event 提供 projectId、project、severity、title、message、at（Unix 秒）和 test。params 为公开参数。</p>
        <p>
          返回 method、headers、body、query。请求默认使用 POST 和 JSON，query 不带问号。脚本同步执行，不能直接联网。accept(status, data) 接收 2xx 的状态码和
          JSON 或文本。
        </p>
        <p>支持 base64(text)、sha256(text) 和 hmac("sha256", key, text, "hex")。也可用 sha1 和 base64 输出。</p>
      </details>
    </div>
  );
}
