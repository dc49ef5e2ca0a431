import { useQueryClient } from "@tanstack/react-query";
import { Plus, Trash2 } from "lucide-react";
import { useId, useMemo, useState } from "react";
import { request, RequestError } from "../../core/api";
import { rangeChoices } from "../../core/format";
import { refresh } from "../../core/query/refresh";
import { toast } from "../../core/toast/notify";
import { Field, Modal } from "../../core/ui";
import { VALUE_KIND_LABELS } from "../cards";
import { confirmClose, discardQuestion } from "./close-guard";
import {
  canSaveRanking,
  clampLimit,
  collectorChoices,
  initialRanking,
  nameForMetric,
  newRow,
  nextOrder,
  rankingConfig,
  readCollectors,
  rowMetricChoices,
  type RankingDraft,
} from "./ranking-model";
import { rec, str } from "./read";
import { rankingRequest, updatedAtOf } from "./requests";
import "./editor.css";

export interface RankingEditorProps {
  /** The ranking to edit; none adds one to the project's board. */
  widget?: { id?: unknown; title?: unknown; config?: unknown; updatedAt?: unknown };
  projectId: string;
  /** The project's detail answer: its metric names, collectors, servers and board. */
  project: unknown;
  onClose: () => void;
}

const RANGES = rangeChoices();
const message = (err: unknown) => (err instanceof Error ? err.message : String(err));
const savedForm = (d: RankingDraft) => JSON.stringify([d.title, rankingConfig(d)]);

/** "添加排行列表" / "编辑排行列表": rows from project metrics or from a collector's latest records. */
export function RankingEditor({ widget, projectId, project, onClose }: RankingEditorProps) {
  const client = useQueryClient();
  // Taken once: a refetch of the project while the dialog is open changes nothing in it.
  const [draft, setDraft] = useState(() => initialRanking(widget));
  const [startForm] = useState(() => savedForm(draft));
  const [expectedUpdatedAt] = useState(() => updatedAtOf(widget));
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState("");
  const id = useId();
  const editing = str(widget?.id) !== "";

  const facts = rec(project);
  const collectors = useMemo(() => readCollectors(facts.collectors), [facts.collectors]);
  const metricNames = useMemo(
    () => (Array.isArray(facts.metrics) ? facts.metrics.filter((m): m is string => typeof m === "string" && m !== "") : []),
    [facts.metrics],
  );
  const edit = (change: Partial<RankingDraft>) => setDraft((d) => ({ ...d, ...change }));
  const dirty = savedForm(draft) !== startForm;
  const close = () => confirmClose(dirty, discardQuestion(draft.title, "排行列表"), onClose);
  const collectorList = collectorChoices(collectors, draft.collectorId);

  async function save() {
    setBusy(true);
    setError("");
    const req = rankingRequest({
      id: str(widget?.id) || undefined,
      projectId,
      title: draft.title,
      config: rankingConfig(draft),
      order: nextOrder(facts.board),
      expectedUpdatedAt,
    });
    try {
      await request(req.method, req.path, req.body);
      void refresh(["project", "overview"], client);
      toast(editing ? "排行列表已更新" : "已添加排行列表");
      onClose();
    } catch (err) {
      setError(message(err));
      toast(message(err), "error");
      // Refused as made from an older version: the board fetches the newer one, so the ranking
      // opened again starts from it (this dialog keeps what the user entered).
      if (err instanceof RequestError && err.status === 409) void refresh(["project"], client);
      setBusy(false);
    }
  }

  return (
    <Modal
      title={editing ? "编辑排行列表" : "添加排行列表"}
      onClose={close}
      wide
      footer={
        <>
          <button type="button" className="button" onClick={close}>
            取消
          </button>
          <button type="button" className="button primary" disabled={!canSaveRanking(draft, busy)} onClick={() => void save()}>
            {editing ? "保存修改" : "添加到面板"}
          </button>
        </>
      }
    >
      <div className="ranking-editor">
        <Field label="标题">{(c) => <input {...c} className="input" value={draft.title} onChange={(e) => edit({ title: e.target.value })} autoFocus />}</Field>
        <div className="editor-layout">
          <Field label="名称列">
            {(c) => <input {...c} className="input" placeholder="名称" value={draft.labelTitle} onChange={(e) => edit({ labelTitle: e.target.value })} />}
          </Field>
          <Field label="数值列">
            {(c) => <input {...c} className="input" placeholder="数值" value={draft.valueTitle} onChange={(e) => edit({ valueTitle: e.target.value })} />}
          </Field>
          <Field label="单位">{(c) => <input {...c} className="input" value={draft.unit} onChange={(e) => edit({ unit: e.target.value })} />}</Field>
          <Field label="默认显示条数">
            {(c) => (
              <input
                {...c}
                className="input"
                type="number"
                min={1}
                max={200}
                placeholder="8"
                value={draft.limit}
                onChange={(e) => edit({ limit: e.target.value })}
                onBlur={(e) => edit({ limit: String(clampLimit(e.target.value)) })}
              />
            )}
          </Field>
        </div>

        <div className="field">
          <span className="field-label" id={id + "mode"}>
            排行来源
          </span>
          <div className="ranking-modes" role="group" aria-labelledby={id + "mode"}>
            {(
              [
                ["metric", "项目指标"],
                ["collector", "采集器明细"],
              ] as const
            ).map(([mode, label]) => (
              <button
                key={mode}
                type="button"
                className={draft.mode === mode ? "button small primary" : "button small"}
                aria-pressed={draft.mode === mode}
                onClick={() => edit({ mode })}
              >
                {label}
              </button>
            ))}
          </div>
        </div>

        {draft.mode === "collector" ? (
          <>
            <Field label="采集器" hint="读取最新一次采集返回的 data 数组，每条记录对应一行。">
              {(c) => (
                <select {...c} className="select" value={draft.collectorId} onChange={(e) => edit({ collectorId: e.target.value })}>
                  <option value="">{collectorList.first}</option>
                  {collectorList.entries.map((col) => (
                    <option key={col.id} value={col.id}>
                      {col.name || col.id}
                    </option>
                  ))}
                </select>
              )}
            </Field>
            <div className="editor-layout">
              <Field label="名称字段">
                {(c) => <input {...c} className="input mono" placeholder="label" value={draft.labelKey} onChange={(e) => edit({ labelKey: e.target.value })} />}
              </Field>
              <Field label="数值字段">
                {(c) => <input {...c} className="input mono" placeholder="value" value={draft.valueKey} onChange={(e) => edit({ valueKey: e.target.value })} />}
              </Field>
              <Field label="补充字段（可选）">
                {(c) => (
                  <input {...c} className="input mono" placeholder="detail" value={draft.detailKey} onChange={(e) => edit({ detailKey: e.target.value })} />
                )}
              </Field>
            </div>
          </>
        ) : (
          <>
            <div className="editor-layout">
              <Field label="统计方式">
                {(c) => (
                  <select {...c} className="select" value={draft.agg} onChange={(e) => edit({ agg: e.target.value })}>
                    {Object.entries(VALUE_KIND_LABELS).map(([key, label]) => (
                      <option key={key} value={key}>
                        {label}
                      </option>
                    ))}
                  </select>
                )}
              </Field>
              <Field label="时间范围">
                {(c) => (
                  <select {...c} className="select" value={draft.range} onChange={(e) => edit({ range: e.target.value })}>
                    {RANGES.map((r) => (
                      <option key={r.key} value={r.key}>
                        {r.label}
                      </option>
                    ))}
                  </select>
                )}
              </Field>
            </div>
            <p className="field-hint">每行选择同一单位的指标。每日累计快照选最新值，独立分段数据选区间求和，持续增长的计数器选累计增量。</p>
            {draft.rows.map((row, i) => {
              const choices = rowMetricChoices(row.metric, metricNames);
              const n = i + 1;
              const change = (next: Partial<typeof row>) => edit({ rows: draft.rows.map((r, j) => (j === i ? { ...r, ...next } : r)) });
              return (
                <div key={row.key} className="ranking-row">
                  <input className="input" aria-label={"名称 " + n} placeholder="名称" value={row.label} onChange={(e) => change({ label: e.target.value })} />
                  <select
                    className="select mono"
                    aria-label={"指标 " + n}
                    value={row.metric}
                    onChange={(e) => {
                      const metric = e.target.value;
                      change({ metric, label: row.label || nameForMetric(metric, collectors, facts.servers) });
                    }}
                  >
                    <option value="">{choices.first}</option>
                    {choices.entries.map((m) => (
                      <option key={m} value={m}>
                        {m}
                      </option>
                    ))}
                  </select>
                  <button
                    type="button"
                    className="icon-button"
                    aria-label={`删除第 ${n} 行`}
                    title={`删除第 ${n} 行`}
                    disabled={draft.rows.length <= 1}
                    onClick={() => edit({ rows: draft.rows.filter((_, j) => j !== i) })}
                  >
                    <Trash2 size={15} aria-hidden />
                  </button>
                </div>
              );
            })}
            <div>
              <button type="button" className="button small" onClick={() => edit({ rows: [...draft.rows, newRow()] })}>
                <Plus size={14} aria-hidden />
                添加一行
              </button>
            </div>
          </>
        )}
        {error ? (
          <p className="notice error" role="alert">
            {error}
          </p>
        ) : null}
      </div>
    </Modal>
  );
}
