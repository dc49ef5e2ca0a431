import { Plus, Trash2 } from "lucide-react";
import { useState } from "react";
import { api } from "../../core/api";
import { refresh } from "../../core/query";
import { toast } from "../../core/toast/notify";
import type { Resource } from "../../core/types/resource";
import { AGG_LABELS, canSave, detailToSave, editorStart, emptyRow, MAX_METRIC_ROWS, metricOptions, type MetricRow } from "./detail-editor";
import { useMetricNames } from "./metric-names-query";

export interface ResourceDetailEditorProps {
  resource: Pick<Resource, "id"> & Partial<Pick<Resource, "detail" | "projectIds">>;
  projectId: string;
  /** Called after a successful save. */
  onDone: () => void;
}

/** Chooses the title and the metrics (with label, unit and aggregation) a resource's usage panel shows. */
export function ResourceDetailEditor({ resource, projectId, onDone }: ResourceDetailEditorProps) {
  const [start] = useState(() => editorStart(resource.detail));
  const [title, setTitle] = useState(start.title);
  const [rows, setRows] = useState<MetricRow[]>(start.rows);
  const [saving, setSaving] = useState(false);
  const names = useMetricNames(projectId);
  const available = names.data ?? [];
  const shared = Array.isArray(resource.projectIds) && resource.projectIds.length > 1;

  const change = (key: number, patch: Partial<MetricRow>) => setRows((all) => all.map((r) => (r.key === key ? { ...r, ...patch } : r)));

  async function save() {
    setSaving(true);
    try {
      await api.patch(`/api/resources/${encodeURIComponent(resource.id)}`, { detail: detailToSave(title, rows) });
      void refresh(["resource-usage", "project", "overview", "servers"]);
      onDone();
    } catch (err) {
      toast(err instanceof Error ? err.message : String(err), "error");
    } finally {
      setSaving(false);
    }
  }

  return (
    <div className="usage-edit">
      {names.isError && (
        <p className="field-error" role="alert">
          {names.error.message}
        </p>
      )}
      <input className="input" aria-label="详情标题" placeholder="资源趋势" value={title} onChange={(e) => setTitle(e.target.value)} />
      <p className="muted small">
        选择项目已采集的指标。移除全部指标后保存可恢复自动展示。
        {shared && "此配置适用于该资源关联的全部项目。"}
      </p>
      {rows.map((row, i) => (
        <div className="usage-edit-row" key={row.key}>
          <select className="select" aria-label="选择指标" value={row.metric} onChange={(e) => change(row.key, { metric: e.target.value })}>
            <option value="">选择指标</option>
            {metricOptions(rows, i, available).map((o) => (
              <option key={o.name} value={o.name} disabled={o.disabled}>
                {o.name}
              </option>
            ))}
          </select>
          <input className="input" aria-label="名称" placeholder="名称" value={row.label} onChange={(e) => change(row.key, { label: e.target.value })} />
          <input className="input" aria-label="单位" placeholder="单位" value={row.unit} onChange={(e) => change(row.key, { unit: e.target.value })} />
          <select className="select" aria-label="汇总方式" value={row.agg} onChange={(e) => change(row.key, { agg: e.target.value })}>
            {Object.entries(AGG_LABELS).map(([key, label]) => (
              <option key={key} value={key}>
                {label}
              </option>
            ))}
          </select>
          <button
            type="button"
            className="icon-button"
            aria-label="移除指标"
            title="移除指标"
            onClick={() => setRows((all) => all.filter((r) => r.key !== row.key))}
          >
            <Trash2 size={15} aria-hidden />
          </button>
        </div>
      ))}
      <div className="usage-edit-actions">
        <button
          type="button"
          className="button"
          disabled={rows.length >= MAX_METRIC_ROWS}
          onClick={() => setRows((all) => (all.length >= MAX_METRIC_ROWS ? all : [...all, emptyRow()]))}
        >
          <Plus size={15} aria-hidden /> 添加指标
        </button>
        <button type="button" className="button primary" disabled={!canSave(rows, saving)} onClick={() => void save()}>
          保存详情
        </button>
      </div>
    </div>
  );
}
