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

function addedWidget(state: DemoState, id: string): [Widget[], number] | undefined {
  if (!state.added.has(id)) return undefined;
  for (const board of [state.overviewWidgets, ...state.boards.values()]) {
    const index = board.findIndex((w) => w.id === id);
    if (index >= 0) return [board, index];
  }
  return undefined;
}

/**
 * A view from the editor is kept for any widget. Otherwise only widgets added here change: DELETE
 * removes an added chart or ranking, another write merges into an added ranking.
 */
export function writeWidget(state: DemoState, method: string, id: string, body: Body, now: number): { ok: true } {
  if (body.view && typeof body.view === "object") {
    state.views.set(id, { view: structuredClone(body.view), ...(typeof body.title === "string" ? { title: body.title } : {}) });
    return { ok: true };
  }
  const found = addedWidget(state, id);
  if (!found) return { ok: true };
  const [board, index] = found;
  if (method === "DELETE") board.splice(index, 1);
  else if (board[index].type === "ranking") {
    const merged: Widget = { ...board[index], updatedAt: iso(now) };
    if (typeof body.title === "string") merged.title = body.title;
    if (body.config && typeof body.config === "object") merged.config = structuredClone(body.config as WidgetConfig);
    if (typeof body.pinned === "boolean") merged.pinned = body.pinned;
    if (typeof body.size === "string" && SIZES.has(body.size)) merged.size = body.size as WidgetSize;
    if (typeof body.order === "number") merged.order = body.order;
    board[index] = merged;
  }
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
