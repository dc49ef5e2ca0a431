import { X } from "lucide-react";
import { useId } from "react";
import { metricChoices, type EditorSource } from "./editor-model";
import { useMetricNames } from "./metric-names";

export interface ProjectChoice {
  id: string;
  name: string;
}

export interface SourceRowProps {
  source: EditorSource;
  projects: readonly ProjectChoice[];
  onChange: (next: EditorSource) => void;
  onRemove: () => void;
}

/** One metric source: its project, its metric (names read for that project) and an alias. */
export function SourceRow({ source, projects, onChange, onRemove }: SourceRowProps) {
  const id = useId();
  const names = useMetricNames(source.project);
  const state = !source.project ? "ready" : names.isPending ? "loading" : names.isError ? "error" : "ready";
  const metric = metricChoices(source.metric, names.data, state);
  // A project the overview does not list (yet) stays choosable.
  const projectEntries =
    source.project && !projects.some((p) => p.id === source.project) ? [{ id: source.project, name: source.project }, ...projects] : projects;
  return (
    <div className="editor-source" role="group" aria-label="指标">
      <label className="visually-hidden" htmlFor={id + "p"}>
        指标所属项目
      </label>
      <select id={id + "p"} className="select" value={source.project} onChange={(e) => onChange({ ...source, project: e.target.value, metric: "" })}>
        <option value="">选择项目</option>
        {projectEntries.map((p) => (
          <option key={p.id} value={p.id}>
            {p.name || p.id}
          </option>
        ))}
      </select>
      <label className="visually-hidden" htmlFor={id + "m"}>
        采集指标
      </label>
      <select id={id + "m"} className="select mono" value={source.metric} onChange={(e) => onChange({ ...source, metric: e.target.value })}>
        <option value="">{metric.first}</option>
        {metric.entries.map((name) => (
          <option key={name} value={name}>
            {name}
          </option>
        ))}
      </select>
      <label className="visually-hidden" htmlFor={id + "l"}>
        指标别名
      </label>
      <input id={id + "l"} className="input" placeholder="别名" value={source.label} onChange={(e) => onChange({ ...source, label: e.target.value })} />
      <button type="button" className="icon-button" aria-label="移除指标" title="移除指标" onClick={onRemove}>
        <X size={15} aria-hidden />
      </button>
    </div>
  );
}
