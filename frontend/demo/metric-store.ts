import type { Point } from "../core/types/metric";
import { METRIC_TABLE } from "./metric-table";
import { parkMiller } from "./random";
import { generateSeries } from "./series-generator";

/** Series by project id and metric name, the way the server's metric store answers them. */
export class MetricStore {
  private readonly byProject = new Map<string, Map<string, Point[]>>();

  points(project: string, metric: string): readonly Point[] {
    return this.byProject.get(project)?.get(metric) ?? [];
  }

  names(project: string): string[] {
    return [...(this.byProject.get(project)?.keys() ?? [])];
  }

  /** Every series as [project, metric, points], in the order they were stored. */
  all(): [project: string, metric: string, points: readonly Point[]][] {
    return [...this.byProject].flatMap(([project, metrics]) => [...metrics].map(([metric, points]) => [project, metric, points] as [string, string, Point[]]));
  }

  set(project: string, metric: string, points: Point[]): void {
    let metrics = this.byProject.get(project);
    if (!metrics) this.byProject.set(project, (metrics = new Map()));
    metrics.set(metric, points);
  }

  /** Adds one sample, keeping the series in time order. */
  add(project: string, metric: string, point: Point): void {
    const points = [...this.points(project, metric)];
    let i = points.length;
    while (i > 0 && points[i - 1].t > point.t) i--;
    points.splice(i, 0, point);
    this.set(project, metric, points);
  }
}

export interface SampleProjectRef {
  id: string;
  /** Short code of the project's sample server, for "srv.{srv}." names. */
  srv: string;
}

/** Generates every sample series once, in table order, from the seed 7. */
export function generateMetrics(projects: readonly SampleProjectRef[], now: number, hourOf: (t: number) => number): MetricStore {
  const store = new MetricStore();
  const draw = parkMiller(7);
  for (const row of METRIC_TABLE) {
    const project = projects[row.project - 1];
    store.set(project.id, row.metric.replace("{srv}", project.srv), generateSeries(row, draw, now, hourOf));
  }
  return store;
}
