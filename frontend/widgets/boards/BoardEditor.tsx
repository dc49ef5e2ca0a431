import { ArrowLeft, Plus } from "lucide-react";
import { useMemo, useState, type FormEvent } from "react";
import { useOverview, useProject } from "../../core/query";
import { Field, FormSkeleton } from "../../core/ui";
import { CODE_TEXTS } from "../sandbox-host";
import { boardForSave, chooseProject, newTile, setDesign, setTaskColumns, taskColumns, tileProject, toggleGroup, toggleItem } from "./board-edit";
import { TITLE_MAX, type SharedBoard, type Tile } from "./board-record";
import { ChoiceGroup } from "./ChoiceGroup";
import { projectChoices, projectParts } from "./project-parts";
import { SAMPLE_BOARD_CODE } from "./sample-code";
import { webOrigin } from "./share-link";
import { TileRows } from "./TileRows";

export interface BoardEditorProps {
  initial: SharedBoard;
  busy: boolean;
  onSave: (board: SharedBoard) => void;
  onClose: () => void;
}

const ORIGIN_INVALID = "请填写以 http:// 或 https:// 开头的地址";

/** Creates or edits one shared board; saving hands the board (pruned) to `onSave`. */
export function BoardEditor({ initial, busy, onSave, onClose }: BoardEditorProps) {
  const [board, setBoard] = useState(initial);
  // The project items are picked from; empty means the board's own project.
  const [source, setSource] = useState("");
  const sourceProject = source || board.projectId;
  const overview = useOverview();
  const projects = useMemo(() => projectChoices(overview.data), [overview.data]);
  const project = useProject(sourceProject, "24h");
  const parts = useMemo(() => projectParts(project.data), [project.data]);
  const [originError, setOriginError] = useState("");

  const change = (part: Partial<SharedBoard>) => setBoard((b) => ({ ...b, ...part }));
  const code = typeof board.design?.code === "string" ? board.design.code : "";
  const width = typeof board.design?.width === "number" ? board.design.width : undefined;
  const tileRows = board.tiles.map((tile, index) => ({ tile, index })).filter(({ tile }) => tileProject(tile, board) === sourceProject);
  const chosenCount = `已选 ${board.widgetIds.length + board.tiles.length} 个组件 · ${board.collectorIds.length} 项服务 · ${board.serverIds.length} 台服务器`;

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (board.origin.trim() !== "" && !webOrigin(board.origin)) {
      setOriginError(ORIGIN_INVALID);
      return;
    }
    onSave(boardForSave(board));
  };

  const nameOf = (id: string) => projects.find((p) => p.id === id)?.label ?? id;
  const setTile = (index: number, tile: Tile) => change({ tiles: board.tiles.map((t, i) => (i === index ? tile : t)) });

  return (
    <form className="board-editor" onSubmit={submit} aria-label={initial.id ? "编辑看板" : "新建看板"}>
      <div className="page-heading">
        <h1 className="page-title">{initial.id ? "编辑看板" : "新建看板"}</h1>
        <button type="button" className="button ghost" onClick={onClose}>
          <ArrowLeft size={16} aria-hidden />
          返回列表
        </button>
      </div>

      <section className="panel board-part">
        <Field label="架构和任务来源（可选）">
          {(control) => (
            <select
              {...control}
              className="select"
              value={board.projectId}
              onChange={(e) => {
                setBoard((b) => chooseProject(b, e.target.value, nameOf(e.target.value)));
                setSource(e.target.value);
              }}
            >
              <option value="">自由组合 · 不绑定项目</option>
              {projects.map((p) => (
                <option key={p.id} value={p.id}>
                  {p.label}
                </option>
              ))}
            </select>
          )}
        </Field>
        {overview.isError && <div className="notice error">{overview.error.message}</div>}
        <Field label="看板名称">
          {(control) => (
            <input {...control} className="input" required maxLength={TITLE_MAX} value={board.title} onChange={(e) => change({ title: e.target.value })} />
          )}
        </Field>
      </section>

      <section className="panel board-part">
        <div className="board-part-head">
          <h3>选择数据来源</h3>
          <span className="muted">{chosenCount}</span>
        </div>
        <select className="select" aria-label="选择数据来源" value={sourceProject} onChange={(e) => setSource(e.target.value)}>
          <option value="" disabled>
            选择项目，可依次从多个项目中选取组件
          </option>
          {projects.map((p) => (
            <option key={p.id} value={p.id}>
              {p.label}
            </option>
          ))}
        </select>
        <p className="field-hint">切换数据来源会保留已选组件。也可以直接让 Agent 从不同项目中组合数据、编写整页代码。</p>

        {board.projectId && (
          <fieldset className="board-choices">
            <legend>展示内容</legend>
            <label className="board-choice">
              <input type="checkbox" checked={board.architecture} onChange={(e) => change({ architecture: e.target.checked })} />
              项目架构图
            </label>
            <label className="board-choice">
              <input type="checkbox" checked={board.tasks} onChange={(e) => change({ tasks: e.target.checked })} />
              业务任务日志
            </label>
            {board.tasks && <p className="field-hint">持有链接的人可以查看最近 50 条任务的名称、编号、进度、消息和错误。开启日志会更换旧链接。</p>}
          </fieldset>
        )}

        {sourceProject && project.isPending && <FormSkeleton fields={3} />}
        {project.isError && <div className="notice error">{project.error.message}</div>}
        {sourceProject && project.data && (
          <>
            <ChoiceGroup
              title="服务可用性 · 近 90 天"
              items={parts.collectors}
              chosen={board.collectorIds}
              onToggleAll={() =>
                change({
                  collectorIds: toggleGroup(
                    board.collectorIds,
                    parts.collectors.map((i) => i.id),
                  ),
                })
              }
              onToggle={(id) => change({ collectorIds: toggleItem(board.collectorIds, id) })}
            />
            <ChoiceGroup
              title="服务器状态 · IP 已打码"
              items={parts.servers}
              chosen={board.serverIds}
              onToggleAll={() =>
                change({
                  serverIds: toggleGroup(
                    board.serverIds,
                    parts.servers.map((i) => i.id),
                  ),
                })
              }
              onToggle={(id) => change({ serverIds: toggleItem(board.serverIds, id) })}
            />
            <ChoiceGroup
              title="项目组件 · 近 24 小时"
              items={parts.widgets}
              chosen={board.widgetIds}
              onToggleAll={() =>
                change({
                  widgetIds: toggleGroup(
                    board.widgetIds,
                    parts.widgets.map((i) => i.id),
                  ),
                })
              }
              onToggle={(id) => change({ widgetIds: toggleItem(board.widgetIds, id) })}
            />
          </>
        )}
      </section>

      <section className="panel board-part">
        <div className="board-part-head">
          <h3>新增指标组件</h3>
          <button
            type="button"
            className="button small"
            disabled={parts.metrics.length === 0}
            onClick={() => change({ tiles: [...board.tiles, newTile(board, sourceProject)] })}
          >
            <Plus size={15} aria-hidden />
            添加组件
          </button>
        </div>
        <TileRows
          rows={tileRows}
          metrics={parts.metrics}
          onChange={setTile}
          onRemove={(index) => change({ tiles: board.tiles.filter((_, i) => i !== index) })}
        />
      </section>

      <section className="panel board-part">
        <div className="board-part-head">
          <h3>自定义看板代码</h3>
          <button
            type="button"
            className="button small"
            onClick={() => change({ design: setDesign(board.design, "code", code ? undefined : SAMPLE_BOARD_CODE) })}
          >
            {code ? "恢复默认布局" : "使用示例代码"}
          </button>
        </div>
        <p className="field-hint">{CODE_TEXTS.boardExplanation}</p>
        <Field label={CODE_TEXTS.boardLabel} hint={CODE_TEXTS.boardFields}>
          {(control) => (
            <textarea
              {...control}
              className="textarea board-code"
              rows={code ? 14 : 3}
              spellCheck={false}
              placeholder={CODE_TEXTS.boardPlaceholder}
              value={code}
              onChange={(e) => change({ design: setDesign(board.design, "code", e.target.value === "" ? undefined : e.target.value) })}
            />
          )}
        </Field>
      </section>

      <section className="panel board-part">
        <h3>页面外观</h3>
        <div className="board-row">
          <Field label="任务卡片列数">
            {(control) => (
              <select
                {...control}
                className="select"
                value={taskColumns(board.design)}
                onChange={(e) => change({ design: setTaskColumns(board.design, Number(e.target.value)) })}
              >
                <option value={0}>自动适应</option>
                {[1, 2, 3, 4, 5].map((n) => (
                  <option key={n} value={n}>
                    {n} 列
                  </option>
                ))}
              </select>
            )}
          </Field>
          <Field label="最大宽度（px）">
            {(control) => (
              <input
                {...control}
                className="input"
                type="number"
                min={800}
                max={2400}
                placeholder="1280"
                value={width ?? ""}
                onChange={(e) => change({ design: setDesign(board.design, "width", e.target.value === "" ? undefined : Number(e.target.value)) })}
              />
            )}
          </Field>
        </div>
        <p className="field-hint">也可以让 Agent 调整区块顺序、配色、组件跨度，或为指标编写独立的展示组件。</p>
      </section>

      <section className="panel board-part">
        <Field
          label="自定义访问域名（可选）"
          error={originError}
          hint="更换域名会重置链接。请将 /status、/assets/* 和 POST /api/public/status 代理至服务端，关闭接口缓存。嵌入 HTTPS 后台需使用 HTTPS 地址。"
        >
          {(control) => (
            <input
              {...control}
              className="input"
              type="url"
              placeholder="默认使用服务端地址"
              value={board.origin}
              onChange={(e) => {
                setOriginError("");
                change({ origin: e.target.value });
              }}
            />
          )}
        </Field>
        <label className="board-choice">
          <input type="checkbox" checked={board.enabled} onChange={(e) => change({ enabled: e.target.checked })} />
          启用免登录分享
        </label>
      </section>

      <div className="board-foot">
        <button type="button" className="button" onClick={onClose} disabled={busy}>
          取消
        </button>
        <button type="submit" className="button primary" disabled={busy}>
          {board.enabled ? "保存并分享" : "保存草稿"}
        </button>
      </div>
    </form>
  );
}
