import { pointsCheck, usageCurveCheck, type Point, type UsageCurve } from "./metric";
import { anyValue, bool, dict, either, list, literal, nullable, num, object, optional, str, type Check, type Shape } from "./shape";
import { taskCheck, taskCountsCheck, type Task, type TaskCounts } from "./task";

export type WidgetType = "stat" | "gauge" | "ranking" | "chart" | "status" | "progress" | "tasks" | "table" | "alerts" | "markdown" | "resources" | "custom";

export type WidgetSize = "sm" | "md" | "lg" | "xl";

/** How a number is taken from a metric over a range (`config.agg`). */
export type ValueKind = "last" | "sum" | "increase" | "avg" | "max";

/** A metric bound to a widget: the project it belongs to, its name and an optional alias. */
export interface MetricSource {
  project: string;
  metric: string;
  label: string;
}

/** `config.view`: display settings edited in the widget editor; every key optional. */
export interface WidgetView {
  code?: string;
  miniCode?: string;
  inputs?: MetricSource[];
  columns?: number;
  mobileColumns?: number;
  height?: number;
}

/** Widget settings; keys by type, the common ones named. */
export interface WidgetConfig {
  unit?: string;
  decimals?: number;
  range?: string;
  view?: WidgetView;
  metric?: string;
  agg?: ValueKind | string;
  series?: { metric: string; label?: string; project?: string }[];
  kind?: string;
  [key: string]: unknown;
}

/** Data of a "stat" widget; `at` in seconds. */
export interface StatData {
  value: number | null;
  previous: number | null;
  spark: Point[];
  at: number;
  range?: string;
  available?: number;
  expected?: number;
}

/** One line of a chart. Usage series of the overview carry `project` and `counter`. */
export interface ChartSeries {
  metric: string;
  label: string;
  points: Point[];
  project?: string;
  counter?: string;
  color?: string;
  latest?: number;
  peak?: number;
}

/** An extra metric's series, returned as `data.inputs`. */
export interface InputSeries extends MetricSource {
  points: Point[];
}

/** Per-project usage cells of the overview's usage chart: one value (or null) per bar. */
export interface UsageSource {
  project: string;
  metric: string;
  label: string;
  values: (number | null)[];
}

export interface UsageBreakdown {
  from: number;
  to: number;
  /** Seconds per bar: 300, 900, 3600 or 86400. */
  step: number;
  updatedAt: number;
  sources: UsageSource[];
}

export interface ChartData {
  series: ChartSeries[];
  from: number;
  to: number;
  range?: string;
  usageCurve?: UsageCurve;
  usageBucketMinutes?: number;
  breakdown?: UsageBreakdown;
  inputs?: InputSeries[];
}

export interface GaugeData {
  value: number | null;
  range?: string;
}

export interface StatusItem {
  id: string;
  label: string;
  type: string;
  status: string;
  message: string;
  lastRun: string;
}

export interface StatusData {
  items: StatusItem[];
  range?: string;
}

export interface TasksData {
  tasks: Task[];
  range?: string;
}

export interface ProgressData {
  counts: TaskCounts;
  /** 24 cells, oldest first, the current hour last: task status → count. */
  hourly: Record<string, number>[];
  expected: number;
  range?: string;
}

export interface CustomData {
  metrics: Record<string, number>;
  series: Record<string, Point[]>;
  range?: string;
}

export interface RankingRow {
  label: string;
  detail?: string;
  value: number;
  share: number;
}

export interface RankingData {
  rows: RankingRow[];
  total: number;
  missing: number;
  count: number;
  range: string;
}

export type WidgetData = StatData | ChartData | GaugeData | StatusData | TasksData | ProgressData | CustomData | RankingData | Record<string, unknown>;

/** A board widget; `data` is computed by the server, `updatedAt` is sent back as `expectedUpdatedAt`. */
export interface Widget<D = WidgetData> {
  id: string;
  /** Empty for a widget of the home board. */
  projectId: string;
  type: WidgetType;
  title: string;
  size: WidgetSize;
  pinned: boolean;
  order: number;
  config: WidgetConfig;
  data: D;
  updatedAt: string;
}

export const metricSourceShape: Shape<MetricSource> = { project: str, metric: str, label: str };

export const statDataShape: Shape<StatData> = {
  value: nullable(num),
  previous: nullable(num),
  spark: pointsCheck,
  at: num,
  range: optional(str),
  available: optional(num),
  expected: optional(num),
};

export const chartSeriesShape: Shape<ChartSeries> = {
  metric: str,
  label: str,
  points: pointsCheck,
  project: optional(str),
  counter: optional(str),
  color: optional(str),
  latest: optional(num),
  peak: optional(num),
};

export const inputSeriesShape: Shape<InputSeries> = { ...metricSourceShape, points: pointsCheck };
export const inputSeriesCheck = object<InputSeries>(inputSeriesShape);

export const usageSourceShape: Shape<UsageSource> = { project: str, metric: str, label: str, values: list(nullable(num)) };

export const usageBreakdownShape: Shape<UsageBreakdown> = {
  from: num,
  to: num,
  step: literal(300, 900, 3600, 86400),
  updatedAt: num,
  sources: list(object<UsageSource>(usageSourceShape)),
};

export const chartDataShape: Shape<ChartData> = {
  series: list(object<ChartSeries>(chartSeriesShape)),
  from: num,
  to: num,
  range: optional(str),
  usageCurve: optional(usageCurveCheck),
  usageBucketMinutes: optional(num),
  breakdown: optional(object<UsageBreakdown>(usageBreakdownShape)),
  inputs: optional(list(inputSeriesCheck)),
};

export const gaugeDataShape: Shape<GaugeData> = { value: nullable(num), range: optional(str) };

export const statusItemShape: Shape<StatusItem> = { id: str, label: str, type: str, status: str, message: str, lastRun: str };
export const statusDataShape: Shape<StatusData> = { items: list(object<StatusItem>(statusItemShape)), range: optional(str) };
export const tasksDataShape: Shape<TasksData> = { tasks: list(taskCheck), range: optional(str) };
export const progressDataShape: Shape<ProgressData> = {
  counts: taskCountsCheck,
  hourly: list(dict(num)),
  expected: num,
  range: optional(str),
};
export const customDataShape: Shape<CustomData> = { metrics: dict(num), series: dict(pointsCheck), range: optional(str) };

export const rankingRowShape: Shape<RankingRow> = { label: str, detail: optional(str), value: num, share: num };
export const rankingDataShape: Shape<RankingData> = {
  rows: list(object<RankingRow>(rankingRowShape)),
  total: num,
  missing: num,
  count: num,
  range: str,
};

/** The data check of each widget type; types without built-in data take any object. */
export const widgetDataChecks: Record<WidgetType, Check> = {
  stat: object<StatData>(statDataShape),
  chart: object<ChartData>(chartDataShape),
  gauge: object<GaugeData>(gaugeDataShape),
  status: object<StatusData>(statusDataShape),
  tasks: object<TasksData>(tasksDataShape),
  progress: object<ProgressData>(progressDataShape),
  custom: object<CustomData>(customDataShape),
  ranking: object<RankingData>(rankingDataShape),
  resources: dict(anyValue),
  table: dict(anyValue),
  alerts: dict(anyValue),
  markdown: dict(anyValue),
};

const widgetTypeCheck = literal(...(Object.keys(widgetDataChecks) as WidgetType[]));

/** A widget whose data fits its type. */
export const widgetCheck: Check = (value, path, problems) => {
  object<Widget>({
    id: str,
    projectId: str,
    type: widgetTypeCheck,
    title: str,
    size: literal("sm", "md", "lg", "xl"),
    pinned: bool,
    order: num,
    config: dict(anyValue),
    data: dict(anyValue),
    updatedAt: str,
  })(value, path, problems);
  const widget = value as Partial<Widget> | null;
  const dataCheck = widget && typeof widget === "object" ? widgetDataChecks[widget.type as WidgetType] : undefined;
  if (dataCheck) dataCheck(widget?.data, `${path}.data`, problems);
};

/** The preview answer: a widget's data with `inputs`, or `series` alone for an unknown widget. */
export const previewCheck = either(
  object<{ inputs: InputSeries[] }>({ inputs: list(inputSeriesCheck) }),
  object<{ series: InputSeries[] }>({ series: list(inputSeriesCheck) }),
);
