import { activityCheck, type Activity } from "./activity";
import { alertCheck, type Alert } from "./alert";
import { projectSummaryCheck, type ProjectSummary } from "./project";
import { overviewServerShape, type OverviewServer } from "./server";
import { dict, list, num, object, type Shape } from "./shape";
import type { Status } from "./status";
import { taskCountsCheck, type TaskCounts } from "./task";
import { widgetCheck, type Widget } from "./widget";

export interface OverviewKpi {
  projects: number;
  /** Projects counted by status; absent statuses count 0. */
  projectStatus: Partial<Record<Status, number>>;
  servers: number;
  serverStatus: Partial<Record<Status, number>>;
  /** Firing alerts. */
  openAlerts: number;
  criticalAlerts: number;
  tasks24h: TaskCounts;
  collectors: Partial<Record<Status, number>> & { total: number };
}

/** GET /api/overview. */
export interface Overview {
  kpi: OverviewKpi;
  projects: ProjectSummary[];
  board: Widget[];
  activity: Activity[];
  /** Alerts that are not resolved. */
  alerts: Alert[];
  servers: OverviewServer[];
}

export const overviewKpiShape: Shape<OverviewKpi> = {
  projects: num,
  projectStatus: dict(num),
  servers: num,
  serverStatus: dict(num),
  openAlerts: num,
  criticalAlerts: num,
  tasks24h: taskCountsCheck,
  collectors: dict(num),
};

export const overviewShape: Shape<Overview> = {
  kpi: object<OverviewKpi>(overviewKpiShape),
  projects: list(projectSummaryCheck),
  board: list(widgetCheck),
  activity: list(activityCheck),
  alerts: list(alertCheck),
  servers: list(object<OverviewServer>(overviewServerShape)),
};
