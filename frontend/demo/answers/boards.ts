import type { Point } from "../../core/types/metric";
import type { InputSeries, MetricSource, UsageSource, Widget, WidgetData } from "../../core/types/widget";
import { checkRange, dayStart, iso, rangeHours } from "../clock";
import { P1, P2, P4 } from "../data/ids";
import { chartData, lastOf, statData, thin, usageFold, windowOf } from "../series-math";
import { findProject, projectCollectors, type DemoState } from "../state";
import { rankingData } from "./ranking";
import { countTasks, hourlyCells, newestFirst } from "./tasks";

/** The series of metric sources, each labelled (its label, else its metric), over `hours`. */
export function inputSeries(state: DemoState, sources: unknown, fallbackProject: string, now: number, hours: number): InputSeries[] {
  if (!Array.isArray(sources)) return [];
  return sources
    .filter((s): s is Partial<MetricSource> => !!s && typeof s === "object")
    .map((s) => {
      const project = typeof s.project === "string" && s.project ? s.project : fallbackProject;
      const metric = typeof s.metric === "string" ? s.metric : "";
      return {
        ...s,
        project,
        metric,
        label: typeof s.label === "string" && s.label ? s.label : metric,
        points: windowOf(state.metrics.points(project, metric), now, hours, 400),
      };
    });
}

/** The widget with its stored view (the editor's title and view) applied. */
function withView(state: DemoState, widget: Widget): Widget {
  const stored = state.views.get(widget.id);
  if (!stored) return { ...widget, config: { ...widget.config } };
  return { ...widget, title: stored.title ?? widget.title, updatedAt: stored.updatedAt ?? widget.updatedAt, config: { ...widget.config, view: stored.view } };
}

/** Fresh data of a widget; with a range the data are computed over it and carry it. */
export function widgetData(state: DemoState, widget: Widget, now: number, range?: string): WidgetData {
  const config = widget.config;
  const points = (metric: unknown): readonly Point[] => (typeof metric === "string" ? state.metrics.points(widget.projectId, metric) : []);
  const hours = range ? rangeHours(range) : undefined;
  let data: WidgetData;
  switch (widget.type) {
    case "stat":
      data = statData(points(config.metric), typeof config.agg === "string" ? config.agg : undefined, now, hours ?? 24);
      break;
    case "chart": {
      const chartHours = hours ?? rangeHours(config.range);
      if (state.added.has(widget.id)) {
        data = { series: inputSeries(state, config.series, widget.projectId, now, chartHours), from: now - chartHours * 3600, to: now };
      } else {
        const entries = (config.series ?? []).map((s) => ({ metric: s.metric, label: s.label || s.metric, points: points(s.metric) }));
        data = chartData(entries, now, chartHours);
      }
      break;
    }
    case "gauge":
      data = { value: lastOf(points(config.metric)) };
      break;
    case "status":
      data = {
        items: projectCollectors(state, widget.projectId).map((c) => ({
          id: c.id,
          label: c.name,
          type: c.type,
          status: c.status,
          message: c.message,
          lastRun: c.lastRun,
        })),
      };
      break;
    case "tasks":
      data = { tasks: newestFirst(state.tasks.filter((t) => t.projectId === widget.projectId)).slice(0, 8) };
      break;
    case "progress": {
      const tasks = state.tasks.filter((t) => t.projectId === widget.projectId);
      data = { counts: countTasks(tasks), hourly: hourlyCells(tasks, now), expected: 16 };
      break;
    }
    case "custom": {
      const names = Array.isArray(config.metrics) ? config.metrics.filter((m): m is string => typeof m === "string") : [];
      data = { metrics: {}, series: Object.fromEntries(names.map((m) => [m, windowOf(points(m), now, hours ?? 24, 60)])) };
      break;
    }
    case "ranking":
      data = rankingData(state, widget, now, range ?? checkRange(config.range));
      break;
    default:
      data = {};
  }
  const inputs = config.view?.inputs;
  if (Array.isArray(inputs) && inputs.length) {
    data = { ...data, inputs: inputSeries(state, inputs, widget.projectId, now, hours ?? rangeHours(config.range)) };
  }
  return range ? { ...data, range } : data;
}

/** A project's board with fresh data; with a range, stats drop a leading "24h " from their title. */
export function projectBoard(state: DemoState, project: string, now: number, range?: string): Widget[] {
  return (state.boards.get(project) ?? []).map((stored) => {
    const widget = withView(state, stored);
    if (range && widget.type === "stat" && widget.title.startsWith("24h ")) widget.title = widget.title.slice(4);
    widget.data = widgetData(state, widget, now, range);
    return widget;
  });
}

/** The visit metric of each project on the usage chart. */
const VISIT_METRICS: readonly [project: string, metric: string][] = [
  [P1, "cdn.visits_5m"],
  [P2, "cf.requests_5m"],
  [P4, "eo.visits_5m"],
];

/** Seconds per bar of the usage breakdown for a window of `hours`. */
export function breakdownStep(hours: number): number {
  return hours <= 1 ? 300 : hours <= 6 ? 900 : hours <= 24 ? 3600 : 86400;
}

/**
 * The overview board: the usage chart "o1" (per-project usage curves folded by the settings' curve,
 * and per-bar sums for the stacked breakdown), then the chart widgets added to the overview.
 */
export function overviewBoard(state: DemoState, now: number, rangeIn?: string): Widget[] {
  const range = checkRange(rangeIn);
  const hours = rangeHours(range);
  const step = breakdownStep(hours);
  const daily = step === 86400;
  const start = daily ? dayStart(now) - (hours - 24) * 3600 : now - hours * 3600;
  const aligned = daily ? start : Math.floor(start / step) * step;
  const cells = Math.floor((now - aligned) / step) + 1;
  const { usageCurve, usageBucketMinutes } = state.settings;
  const interval = usageCurve === "interval";
  const bucket = usageBucketMinutes * 60;
  const seriesFrom = interval ? Math.floor(start / bucket) * bucket : start;

  const sources: UsageSource[] = [];
  const series = VISIT_METRICS.filter(([project]) => findProject(state, project)).map(([project, metric]) => {
    const label = findProject(state, project)?.name ?? project;
    const all = state.metrics.points(project, metric).filter((p) => p.t <= now);
    const values: (number | null)[] = new Array(cells).fill(null);
    for (const p of all) {
      if (p.t < aligned) continue;
      const i = Math.floor((p.t - aligned) / step);
      values[i] = (values[i] ?? 0) + Math.round(p.v);
    }
    sources.push({ project, metric, label, values });
    const fold = usageFold(all, { mode: usageCurve, bucketMinutes: usageBucketMinutes, resetDaily: true });
    const kept = fold.points.filter((p) => p.t >= seriesFrom);
    return { project, metric, label, counter: "daily", points: interval ? kept : thin(kept, 1200) };
  });

  const usage = withView(state, {
    id: "o1",
    projectId: "",
    title: "项目访问趋势",
    type: "chart",
    size: "xl",
    pinned: false,
    order: 0,
    config: { kind: "area", usageLayout: "projectOverlay", unit: "次" },
    data: {},
    updatedAt: iso(state.loadedAt - 3600),
  });
  usage.data = {
    usageCurve: interval ? "interval" : "cumulative",
    ...(interval ? { usageBucketMinutes } : {}),
    series,
    from: start,
    to: now,
    breakdown: { from: start, to: now, step, updatedAt: Math.floor(now / 300) * 300, sources },
  };
  const inputs = usage.config.view?.inputs;
  if (Array.isArray(inputs) && inputs.length) usage.data = { ...usage.data, inputs: inputSeries(state, inputs, "", now, hours) };

  const added = state.overviewWidgets.map((stored) => {
    const widget = withView(state, stored);
    widget.data = widgetData(state, widget, now, range);
    return widget;
  });
  return [usage, ...added];
}

/** Any widget of the overview board or a project board, by id, with data for the range. */
export function findBoardWidget(state: DemoState, id: string, now: number, range: string): Widget | undefined {
  const overview = overviewBoard(state, now, range).find((w) => w.id === id);
  if (overview) return overview;
  for (const project of state.boards.keys()) {
    if (!state.boards.get(project)?.some((w) => w.id === id)) continue;
    return projectBoard(state, project, now, range).find((w) => w.id === id);
  }
  return undefined;
}
