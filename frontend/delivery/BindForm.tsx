import { useState, type ChangeEvent } from "react";
import { Field } from "../core/ui";
import { withCurrent, type Named } from "./inputs";
import { bindRequest, type BindForm as Form, type DeliveryRequest } from "./requests";

export interface BindFormProps {
  id: string;
  initial: Form;
  /** The repository edited; none for a new link. */
  repoId?: string;
  resources: readonly Named[];
  servers: readonly Named[];
  onSubmit: (body: DeliveryRequest) => void;
}

/** Links a service to a repository by its address, a working directory on a server, or both. */
export function BindForm({ id, initial, repoId, resources, servers, onSubmit }: BindFormProps) {
  const [form, setForm] = useState<Form>(initial);
  const set = (name: Exclude<keyof Form, "watch">) => (event: ChangeEvent<HTMLInputElement | HTMLSelectElement>) =>
    setForm((f) => ({ ...f, [name]: event.target.value }));
  return (
    <form
      id={id}
      className="delivery-form"
      autoComplete="off"
      onSubmit={(event) => {
        event.preventDefault();
        onSubmit(bindRequest(form, repoId));
      }}
    >
      <div className="delivery-form-row">
        <Field label="服务名称">
          {(control) => <input {...control} name="name" className="input" required placeholder="如 主服务 API" value={form.name} onChange={set("name")} />}
        </Field>
        <Field label="项目资源">
          {(control) => (
            <select {...control} name="resourceId" className="select" value={form.resourceId} onChange={set("resourceId")}>
              <option value="">暂不关联</option>
              {withCurrent(resources, form.resourceId).map((r) => (
                <option key={r.id} value={r.id}>
                  {r.name}
                </option>
              ))}
            </select>
          )}
        </Field>
      </div>
      <Field label="Git 仓库地址" hint="请勿包含凭据。仓库地址与服务器目录至少填一项。">
        {(control) => (
          <input
            {...control}
            name="url"
            className="input mono"
            placeholder="https://git.example.com/team/api.git"
            spellCheck={false}
            value={form.url}
            onChange={set("url")}
          />
        )}
      </Field>
      <Field label="关联分支">
        {(control) => (
          <input
            {...control}
            name="branch"
            className="input mono"
            placeholder="可选，如 main"
            spellCheck={false}
            value={form.branch}
            onChange={set("branch")}
          />
        )}
      </Field>
      <Field label="源码所在服务器">
        {(control) => (
          <select {...control} name="serverId" className="select" value={form.serverId} onChange={set("serverId")}>
            <option value="">仅关联远端地址</option>
            {withCurrent(servers, form.serverId).map((s) => (
              <option key={s.id} value={s.id}>
                {s.name}
              </option>
            ))}
          </select>
        )}
      </Field>
      <Field label="已有 Git 仓库根目录" hint="Agent 只读已提交的版本。">
        {(control) => (
          <input
            {...control}
            name="directory"
            className="input mono"
            placeholder="/srv/api"
            spellCheck={false}
            value={form.directory}
            onChange={set("directory")}
          />
        )}
      </Field>
      <label className="delivery-check">
        <input type="checkbox" name="watch" checked={form.watch} onChange={(event) => setForm((f) => ({ ...f, watch: event.target.checked }))} /> 每 5
        分钟检查目录 HEAD 变化
      </label>
    </form>
  );
}
