import { useQueryClient } from "@tanstack/react-query";
import { Plus } from "lucide-react";
import { memo, useCallback, useId, useMemo, useRef, useState } from "react";
import { api, request, RequestError } from "../../core/api";
import { overviewQueryOptions, useOverview } from "../../core/query";
import { refresh } from "../../core/query/refresh";
import { toast } from "../../core/toast/notify";
import { CopyButton, Modal } from "../../core/ui";
import { CODE_TEXTS } from "../sandbox-host";
import { confirmClose, discardQuestion } from "./close-guard";
import { CodeArea } from "./CodeArea";
import {
  canSave,
  combineResults,
  dataDump,
  derive,
  errorLine,
  initialDraft,
  isExisting,
  MAX_SOURCES,
  newSource,
  previewRange,
  viewHeight,
  withViewKey,
  type EditedWidget,
  type EditorDraft,
  type PreviewSnapshot,
  type RunResult,
} from "./editor-model";
import { LayoutFields } from "./LayoutFields";
import { PreviewPane, type RunSlot } from "./PreviewPane";
import { rec, recs, str } from "./read";
import { previewRequest, saveRequest, updatedAtOf } from "./requests";
import { SourceRow, type ProjectChoice } from "./SourceRow";
import "./editor.css";

/** "可用数据和内置组件": the help paragraphs and the data the code sees; redrawn only for new data. */
const HelpFold = memo(function HelpFold({ dump }: { dump: string }) {
  return (
    <details className="editor-fold">
      <summary>可用数据和内置组件</summary>
      {CODE_TEXTS.help.map((p) => (
        <p key={p} className="field-hint">
          {p}
        </p>
      ))}
      <pre className="editor-dump" tabIndex={0} aria-label="可用数据">
        {dump}
      </pre>
    </details>
  );
});

export interface WidgetEditorProps {
  /** The widget to customise; none adds a chart to the project's board (the home board without a project). */
  widget?: EditedWidget;
  /** The board's project; empty for the home board. */
  projectId: string;
  onClose: () => void;
}

const message = (err: unknown) => (err instanceof Error ? err.message : String(err));

interface Runs {
  desktop?: string;
  phone?: string;
  home?: string;
}

/** Where the editor started: the widget, its `updatedAt` and the edit key of its first draft. */
interface Start {
  widget: EditedWidget | undefined;
  expectedUpdatedAt: string;
  key: string;
}

function startOf(widget: EditedWidget | undefined, draft: EditorDraft): Start {
  return { widget, expectedUpdatedAt: updatedAtOf(widget), key: derive(draft, isExisting(widget)).editKey };
}

/**
 * The widget editor: title, widths, height, unit, metric sources, display code and home-card
 * code, a preview at desktop and phone width, and saving to the server's board. It takes the
 * widget once, when it opens: a background refetch never replaces what the user is editing.
 */
export function WidgetEditor({ widget: opened, projectId, onClose }: WidgetEditorProps) {
  const client = useQueryClient();
  const [draft, setDraft] = useState(() => initialDraft(opened, projectId));
  const [start, setStart] = useState(() => startOf(opened, draft));
  const widget = start.widget;
  const existing = isExisting(widget);
  const id = str(widget?.id);
  const [preview, setPreview] = useState<PreviewSnapshot | null>(null);
  const [serial, setSerial] = useState(0);
  const [runs, setRuns] = useState<Runs>({});
  const [requestError, setRequestError] = useState("");
  const [busy, setBusy] = useState(false);
  const [conflict, setConflict] = useState(false);
  /** The user's code, kept for copying when a conflict made the editor load the newer version. */
  const [keptCode, setKeptCode] = useState("");
  const previewBox = useRef<HTMLDivElement>(null);
  const headingId = useId();

  const derived = useMemo(() => derive(draft, existing), [draft, existing]);
  const overview = useOverview();
  const projects = useMemo<ProjectChoice[]>(
    () =>
      recs(rec(overview.data).projects).flatMap((row) => {
        const p = rec(row.project);
        return str(p.id) ? [{ id: str(p.id), name: str(p.name) }] : [];
      }),
    [overview.data],
  );

  const mainResult: RunResult = preview && !preview.code ? "" : combineResults(runs.desktop, runs.phone);
  const homeResult: RunResult = runs.home;
  const current = preview !== null && preview.key === derived.editKey;
  const saveAllowed = canSave({ busy, derived, title: draft.title, preview, mainResult, homeResult });
  const error = errorLine(requestError, preview ? mainResult : undefined, preview?.miniCode ? homeResult : undefined);
  const dirty = derived.editKey !== start.key || keptCode !== "";
  const dump = useMemo(() => dataDump(preview ? preview.data : (widget?.data ?? {})), [preview, widget]);

  const onResult = useCallback((slot: RunSlot, result: string) => setRuns((r) => (r[slot] === result ? r : { ...r, [slot]: result })), []);
  const edit = (change: Partial<EditorDraft>) => setDraft((d) => ({ ...d, ...change }));
  // Stable, so typing in one field redraws no other.
  const setViewKey = useCallback((key: string, value: number | undefined) => setDraft((d) => ({ ...d, view: withViewKey(d.view, key, value) })), []);
  const setUnit = useCallback((unit: string) => setDraft((d) => ({ ...d, unit })), []);
  const setCode = useCallback((code: string) => setDraft((d) => ({ ...d, view: { ...d.view, code } })), []);
  const setMiniCode = useCallback((miniCode: string) => setDraft((d) => ({ ...d, view: { ...d.view, miniCode } })), []);
  /** Counts the times the view was replaced from outside the fields, so they start from it again. */
  const [generation, setGeneration] = useState(0);
  const close = () => confirmClose(dirty, discardQuestion(draft.title, existing ? "组件" : "新图表组件"), onClose);

  async function runPreview() {
    setRequestError("");
    setRuns({});
    setPreview(null);
    setBusy(true);
    const snapshot = {
      code: derived.code,
      miniCode: derived.miniCode,
      key: derived.editKey,
      title: draft.title,
      unit: draft.unit,
      height: viewHeight(draft.view),
      view: derived.viewToSave,
    };
    try {
      const data = await api.post("/api/widgets/preview", previewRequest(id || undefined, previewRange(widget), derived));
      setPreview({ ...snapshot, data: data ?? {} });
      setSerial((n) => n + 1);
      requestAnimationFrame(() => previewBox.current?.scrollIntoView({ block: "nearest" }));
    } catch (err) {
      setRequestError(message(err));
    } finally {
      setBusy(false);
    }
  }

  async function save() {
    setBusy(true);
    setRequestError("");
    setConflict(false);
    const req = saveRequest({ id: id || undefined, projectId, expectedUpdatedAt: start.expectedUpdatedAt, draft, derived });
    try {
      await request(req.method, req.path, req.body);
      toast("已保存到服务端看板");
      void refresh(["project", "overview", "design-board"], client);
      onClose();
    } catch (err) {
      setRequestError(message(err));
      toast(message(err), "error");
      // A newer version on the server: offer it, instead of a save that can never succeed.
      if (existing && err instanceof RequestError && err.status === 409) setConflict(true);
      setBusy(false);
    }
  }

  /** Loads the widget's version on the server and starts over from it, keeping the user's code aside. */
  async function loadCurrent() {
    setBusy(true);
    try {
      const board = projectId
        ? await client.fetchQuery({
            queryKey: ["design-board", projectId],
            queryFn: () => api.get(`/api/boards/${encodeURIComponent(projectId)}`),
            staleTime: 0,
          })
        : rec(await client.fetchQuery({ ...overviewQueryOptions(), staleTime: 0 })).board;
      const fresh = recs(board).find((w) => str(w.id) === id);
      if (!fresh) throw new Error("服务端已没有这个组件");
      const next = initialDraft(fresh, projectId);
      setKeptCode(derived.code || keptCode);
      setDraft(next);
      setStart(startOf(fresh, next));
      setGeneration((g) => g + 1);
      setPreview(null);
      setRuns({});
      setRequestError("");
      setConflict(false);
    } catch (err) {
      setRequestError(message(err));
    } finally {
      setBusy(false);
    }
  }

  function restoreDefault() {
    edit({ view: {}, sources: [] });
    setGeneration((g) => g + 1);
    setPreview(null);
    setRuns({});
    setRequestError("");
  }

  const sourceHeading = existing ? "附加指标" : "数据源";
  const title = existing ? "自定义组件 · " + str(widget?.title) : "添加图表组件";

  return (
    <Modal
      title={title}
      onClose={close}
      wide
      className="widget-editor-dialog"
      footer={
        <div className="editor-foot">
          {existing ? (
            <button type="button" className="button ghost editor-restore" onClick={restoreDefault} disabled={busy}>
              恢复默认
            </button>
          ) : null}
          <button type="button" className="button" onClick={close}>
            取消
          </button>
          <button type="button" className="button" onClick={() => void runPreview()} disabled={busy || derived.blocked}>
            预览
          </button>
          <button type="button" className="button primary" onClick={() => void save()} disabled={!saveAllowed}>
            保存到看板
          </button>
        </div>
      }
    >
      <div className="widget-editor">
        <label className="field">
          <span className="field-label">组件标题</span>
          <input className="input" value={draft.title} onChange={(e) => edit({ title: e.target.value })} autoFocus />
        </label>
        <LayoutFields
          key={"layout" + generation}
          columns={draft.view.columns}
          mobileColumns={draft.view.mobileColumns}
          height={viewHeight(draft.view)}
          unit={existing ? undefined : draft.unit}
          onViewKey={setViewKey}
          onUnit={setUnit}
        />

        <section className="editor-section" aria-labelledby={headingId}>
          <div className="editor-section-head">
            <h3 id={headingId}>{sourceHeading}</h3>
            <button
              type="button"
              className="button small"
              disabled={draft.sources.length >= MAX_SOURCES}
              onClick={() => edit({ sources: [...draft.sources, newSource(projectId)] })}
            >
              <Plus size={14} aria-hidden />
              添加指标
            </button>
          </div>
          {draft.sources.map((source, i) => (
            <SourceRow
              key={source.key}
              source={source}
              projects={projects}
              onChange={(next) => edit({ sources: draft.sources.map((s, j) => (j === i ? next : s)) })}
              onRemove={() => edit({ sources: draft.sources.filter((_, j) => j !== i) })}
            />
          ))}
          {existing ? <p className="field-hint">原组件数据始终保留在 ctx.widget。添加指标后，ctx.lines 优先使用附加指标。</p> : null}
          {existing && draft.sources.length > 0 && !derived.code && !derived.miniCode ? (
            <p className="field-hint editor-warn">{CODE_TEXTS.extraMetricsHint}</p>
          ) : null}
        </section>

        <CodeArea
          key={"code" + generation}
          heading={CODE_TEXTS.heading}
          label="组件代码"
          placeholder={CODE_TEXTS.placeholder}
          value={str(draft.view.code)}
          onChange={setCode}
          templates
        />

        {keptCode ? (
          <section className="editor-section editor-kept" aria-label="你的代码">
            <div className="editor-section-head">
              <h3>你的代码（未保存）</h3>
              <CopyButton text={keptCode} label="复制你的代码" />
              <button
                type="button"
                className="button small"
                onClick={() => {
                  setCode(keptCode);
                  setGeneration((g) => g + 1);
                }}
              >
                放回编辑区
              </button>
            </div>
            <textarea className="textarea mono editor-code" readOnly rows={6} value={keptCode} aria-label="你的代码" spellCheck={false} />
          </section>
        ) : null}

        {projectId ? (
          <details className="editor-fold" open={str(rec(rec(opened?.config).view).miniCode).trim() !== "" || undefined}>
            <summary>{CODE_TEXTS.homeCardSummary}</summary>
            <p className="field-hint">组件置顶后生效。使用相同的 ctx 数据，建议高度 72 像素。留空使用默认小卡片。</p>
            <CodeArea
              key={generation}
              label="首页卡片代码"
              placeholder={CODE_TEXTS.homeCardPlaceholder}
              value={str(draft.view.miniCode)}
              onChange={setMiniCode}
            />
          </details>
        ) : null}

        <HelpFold dump={dump} />

        <div ref={previewBox}>
          {preview ? <PreviewPane preview={preview} serial={serial} current={current} widget={widget} projectId={projectId} onResult={onResult} /> : null}
        </div>
        {error ? (
          <div className="notice error editor-error" role="alert">
            <span>{error}</span>
            {conflict ? (
              <button type="button" className="button small" onClick={() => void loadCurrent()} disabled={busy}>
                载入服务端最新版本
              </button>
            ) : null}
          </div>
        ) : null}
        <p className="field-hint">保存后，同一服务端的所有设备共用此配置。自定义代码需要先预览成功。</p>
      </div>
    </Modal>
  );
}
