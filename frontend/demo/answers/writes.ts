import { RequestError } from "../../core/api/request-error";
import type { Collector } from "../../core/types/collector";
import type { Project } from "../../core/types/project";
import type { Widget, WidgetConfig, WidgetSize } from "../../core/types/widget";
import { iso } from "../clock";
import { DEMO_INGEST_TOKEN } from "../data/projects";
import { findProject, findResource, type DemoState } from "../state";
import { inputSeries, widgetData } from "./boards";

type Body = Record<string, unknown>;

const text = (value: unknown, fallback = "") => (typeof value === "string" ? value : fallback);
const SIZES = new Set(["sm", "md", "lg", "xl"]);
/** The overview's usage chart, answered afresh each time rather than stored on a board. */
const USAGE_WIDGET = "o1";

export function createProject(state: DemoState, body: Body, now: number): Project {
  const project: Project = {
    id: `prj_${state.nextId()}`,
    name: text(body.name),
    description: text(body.description),
    tags: [],
    color: "",
    order: state.projects.length,
    memory: "",
    memorySources: [],
    ingestToken: DEMO_INGEST_TOKEN,
    createdAt: iso(now),
    updatedAt: iso(now),
  };
  state.projects.push(project);
  state.statuses.set(project.id, "unknown");
  state.boards.set(project.id, []);
  return project;
}

const SAMPLE_STARS = 123;

/** A script data source: the demo runs no script and records one sample reading instead. */
export function writeSource(state: DemoState, project: string, body: Body, now: number): { id: string; status: "ok"; values: Record<string, number> } {
  if (!findProject(state, project)) throw new Error("项目不存在");
  const prefix = text(body.prefix);
  const interval = typeof body.interval === "number" && body.interval > 0 ? body.interval : 3600;
  const existing = typeof body.id === "string" ? state.collectors.find((c) => c.id === body.id) : undefined;
  const values = { stars: SAMPLE_STARS };
  const fields = {
    name: text(body.name, existing?.name ?? ""),
    interval,
    type: "command",
    enabled: true,
    metricPrefix: prefix,
    config: { command: text(body.command), editor: "source" },
    status: "ok",
    message: "示例数据",
    lastStatus: "ok",
    lastMessage: "示例数据",
    lastRun: iso(now),
    lastValues: values,
  };
  let collector: Collector;
  if (existing) collector = Object.assign(existing, fields);
  else {
    collector = { id: `col_${state.nextId()}`, projectId: project, lastDurationMs: 380, failCount: 0, resourceId: "", ...fields };
    state.collectors.push(collector);
  }
  state.metrics.add(collector.projectId, `${prefix}stars`, { t: now, v: SAMPLE_STARS });
  return { id: collector.id, status: "ok", values };
}

function newWidget(state: DemoState, projectId: string, type: "chart" | "ranking", body: Body, now: number, order: number): Widget {
  const config = body.config && typeof body.config === "object" ? structuredClone(body.config as WidgetConfig) : {};
  return {
    id: `wdg_${state.nextId()}`,
    projectId,
    type,
    title: text(body.title),
    size: (typeof body.size === "string" && SIZES.has(body.size) ? body.size : "lg") as WidgetSize,
    pinned: false,
    order,
    config,
    data: {},
    updatedAt: iso(now),
  };
}

/** Adds a ranking widget to the project's board; answered as created. */
export function createRanking(state: DemoState, project: string, body: Body, now: number): Widget {
  const board = state.boards.get(project);
  if (!board) throw new Error("项目不存在");
  const widget = newWidget(state, project, "ranking", body, now, typeof body.order === "number" ? body.order : board.length);
  board.push(widget);
  state.added.add(widget.id);
  return { ...widget, data: widgetData(state, widget, now) };
}

/** Adds a chart widget to a project's board, or to the overview board for "overview". */
export function createChart(state: DemoState, project: string, body: Body, now: number): Widget {
  const overview = project === "overview";
  const board = overview ? state.overviewWidgets : state.boards.get(project);
  if (!board) throw new Error("项目不存在");
  const widget = newWidget(state, overview ? "" : project, "chart", body, now, 0);
  board.push(widget);
  state.added.add(widget.id);
  return { ...widget, data: { series: inputSeries(state, widget.config.series, widget.projectId, now, 24), from: now - 86400, to: now } };
}

function boardOf(state: DemoState, id: string, addedOnly: boolean): [Widget[], number] | undefined {
  if (addedOnly && !state.added.has(id)) return undefined;
  for (const board of [state.overviewWidgets, ...state.boards.values()]) {
    const index = board.findIndex((w) => w.id === id);
    if (index >= 0) return [board, index];
  }
  return undefined;
}

/** The `updatedAt` a widget has now: its saved view's, else its own; undefined for an unknown widget. */
function currentUpdatedAt(state: DemoState, id: string): string | undefined {
  const saved = state.views.get(id)?.updatedAt;
  if (saved) return saved;
  if (id === USAGE_WIDGET) return iso(state.loadedAt - 3600);
  const found = boardOf(state, id, false);
  return found ? found[0][found[1]].updatedAt : undefined;
}

export const CONFLICT = "组件已在别处被修改，请载入最新版本后再保存";

/** Refuses a write made from an older version of the widget than the one stored, as a server does. */
function checkVersion(state: DemoState, id: string, body: Body): void {
  const expected = body.expectedUpdatedAt;
  if (typeof expected !== "string" || expected === "") return;
  const current = currentUpdatedAt(state, id);
  if (current !== undefined && current !== expected) throw new RequestError(CONFLICT, 409);
}

/**
 * A view from the editor is kept for any widget, and so is a ranking's title and configuration;
 * a write that names the `updatedAt` it started from is refused when the widget changed since.
 * Otherwise only widgets added here change: DELETE removes an added chart or ranking.
 */
export function writeWidget(state: DemoState, method: string, id: string, body: Body, now: number): { ok: true } {
  checkVersion(state, id, body);
  if (body.view && typeof body.view === "object") {
    state.views.set(id, { view: structuredClone(body.view), updatedAt: iso(now), ...(typeof body.title === "string" ? { title: body.title } : {}) });
    return { ok: true };
  }
  if (method === "DELETE") {
    const added = boardOf(state, id, true);
    if (added) added[0].splice(added[1], 1);
    return { ok: true };
  }
  const found = boardOf(state, id, false);
  if (!found) return { ok: true };
  const [board, index] = found;
  const widget = board[index];
  if (widget.type !== "ranking") return { ok: true };
  // A sample ranking takes its editor's title and configuration; an added one any field.
  const merged: Widget = { ...widget };
  if (typeof body.title === "string") merged.title = body.title;
  if (body.config && typeof body.config === "object") merged.config = structuredClone(body.config as WidgetConfig);
  if (state.added.has(id)) {
    if (typeof body.pinned === "boolean") merged.pinned = body.pinned;
    if (typeof body.size === "string" && SIZES.has(body.size)) merged.size = body.size as WidgetSize;
    if (typeof body.order === "number") merged.order = body.order;
  }
  if (JSON.stringify(merged) === JSON.stringify(widget)) return { ok: true };
  board[index] = { ...merged, updatedAt: iso(now) };
  // A view saved earlier would otherwise answer its own, older title and time.
  const saved = state.views.get(id);
  if (saved) state.views.set(id, { ...saved, updatedAt: iso(now), ...(typeof body.title === "string" ? { title: body.title } : {}) });
  return { ok: true };
}

/** Sets the resource's server, address and usage detail where the body names them. */
export function patchResource(state: DemoState, id: string, body: Body): { ok: true } {
  const resource = findResource(state, id);
  if (!resource) throw new Error("资源不存在");
  if (typeof body.serverId === "string") resource.serverId = body.serverId;
  if (typeof body.endpoint === "string") resource.endpoint = body.endpoint;
  if (body.detail !== undefined) {
    if (body.detail && typeof body.detail === "object") resource.detail = structuredClone(body.detail);
    else delete resource.detail;
  }
  return { ok: true };
}
