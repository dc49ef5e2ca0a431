import { useState, type ChangeEvent } from "react";
import { Field, type FieldControlProps } from "../core/ui";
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
  const set: Setter = (name) => (event) => setForm((f) => ({ ...f, [name]: event.target.value }));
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
        <Field label="项目资源">{(control) => <Choice control={control} name="resourceId" none="暂不关联" choices={resources} form={form} set={set} />}</Field>
      </div>
      <Field label="Git 仓库地址" hint="请勿包含凭据。仓库地址与服务器目录至少填一项。">
        {(control) => <MonoInput control={control} name="url" placeholder="https://git.example.com/team/api.git" form={form} set={set} />}
      </Field>
      <Field label="关联分支">{(control) => <MonoInput control={control} name="branch" placeholder="可选，如 main" form={form} set={set} />}</Field>
      <Field label="源码所在服务器">
        {(control) => <Choice control={control} name="serverId" none="仅关联远端地址" choices={servers} form={form} set={set} />}
      </Field>
      <Field label="已有 Git 仓库根目录" hint="Agent 只读已提交的版本。">
        {(control) => <MonoInput control={control} name="directory" placeholder="/srv/api" form={form} set={set} />}
      </Field>
      <label className="delivery-check">
        <input type="checkbox" name="watch" checked={form.watch} onChange={(event) => setForm((f) => ({ ...f, watch: event.target.checked }))} /> 每 5
        分钟检查目录 HEAD 变化
      </label>
    </form>
  );
}

type TextName = Exclude<keyof Form, "watch">;
type Setter = (name: TextName) => (event: ChangeEvent<HTMLInputElement | HTMLSelectElement>) => void;
interface PartProps {
  control: FieldControlProps;
  name: TextName;
  form: Form;
  set: Setter;
}

/** An address or a path: monospaced, no spelling marks. */
function MonoInput({ control, name, placeholder, form, set }: PartProps & { placeholder: string }) {
  return <input {...control} name={name} className="input mono" placeholder={placeholder} spellCheck={false} value={form[name]} onChange={set(name)} />;
}

/** A pick from named records, with the current one kept even when the list no longer holds it. */
function Choice({ control, name, none, choices, form, set }: PartProps & { none: string; choices: readonly Named[] }) {
  return (
    <select {...control} name={name} className="select" value={form[name]} onChange={set(name)}>
      <option value="">{none}</option>
      {withCurrent(choices, form[name]).map((c) => (
        <option key={c.id} value={c.id}>
          {c.name}
        </option>
      ))}
    </select>
  );
}
