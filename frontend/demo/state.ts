import type { Activity } from "../core/types/activity";
import type { Alert, ThresholdRule } from "../core/types/alert";
import type { Channel } from "../core/types/channel";
import type { Collector } from "../core/types/collector";
import type { Project, ProjectAction } from "../core/types/project";
import type { Resource } from "../core/types/resource";
import type { Status } from "../core/types/status";
import type { Task } from "../core/types/task";
import type { Widget, WidgetView } from "../core/types/widget";
import { sampleActions } from "./data/actions";
import { sampleActivity } from "./data/activity";
import { SAMPLE_RULES, sampleAlerts } from "./data/alerts";
import { sampleChannels } from "./data/channels";
import { sampleCollectors } from "./data/collectors";
import { sampleDesk, type DeliveryDesk } from "./data/delivery";
import { SAMPLE_PROJECTS, SERVER_CODES, HK1, SH1 } from "./data/ids";
import { SAMPLE_STATUS, sampleProjects } from "./data/projects";
import { sampleResources } from "./data/resources";
import { sampleServers, type StoredServer } from "./data/servers";
import { sampleSettings, type StoredSettings } from "./data/settings";
import { sampleTasks } from "./data/tasks";
import { sampleBoards } from "./data/widgets";
import { generateMetrics, type MetricStore } from "./metric-store";
import { lastOf } from "./series-math";

/** A view saved for a widget by the widget editor, applied whenever the widget is answered. */
export interface StoredView {
  view: WidgetView;
  title?: string;
  /** When the view was saved: the widget's `updatedAt` from then on. */
  updatedAt?: string;
}

/** Everything the demo holds in memory; writes change it until the page reloads. */
export interface DemoState {
  metrics: MetricStore;
  projects: Project[];
  statuses: Map<string, Status>;
  /** The resources each project lists; a shared record sits in the list of the project that owns it. */
  resources: Map<string, Resource[]>;
  collectors: Collector[];
  tasks: Task[];
  alerts: Alert[];
  activity: Activity[];
  servers: StoredServer[];
  rules: Record<string, ThresholdRule[]>;
  actions: Record<string, ProjectAction[]>;
  /** Project boards in board order, sample widgets first. */
  boards: Map<string, Widget[]>;
  /** Chart widgets added to the overview board. */
  overviewWidgets: Widget[];
  /** Ids of widgets added by the user (only those can be deleted or merged into). */
  added: Set<string>;
  views: Map<string, StoredView>;
  settings: StoredSettings;
  channels: Channel[];
  desks: Map<string, DeliveryDesk>;
  /** Time of load in seconds; sample times are relative to it. */
  loadedAt: number;
  /** "itm_demo_" followed by the next value of one counter for the page's life. */
  nextId(): string;
  /** The value the next identity will carry. */
  currentIdentity(): number;
  /**
   * Moves the counter past every identity written in `text` (what an earlier load stored), so
   * nothing made in this load takes an identity that is still in use.
   */
  continueAfter(text: string | null): void;
}

export function createState(now: number, hourOf: (t: number) => number): DemoState {
  const srvOf: Record<string, string> = { [SAMPLE_PROJECTS[0]]: SERVER_CODES[HK1], [SAMPLE_PROJECTS[2]]: SERVER_CODES[SH1] };
  const metrics = generateMetrics(
    SAMPLE_PROJECTS.map((id) => ({ id, srv: srvOf[id] ?? "" })),
    now,
    hourOf,
  );
  const last = (project: string, metric: string) => lastOf(metrics.points(project, metric));
  const resources = sampleResources();
  let identity = 1;
  return {
    metrics,
    projects: sampleProjects(now),
    statuses: new Map(Object.entries(SAMPLE_STATUS)),
    resources: new Map(Object.entries(resources)),
    collectors: sampleCollectors(now, last),
    tasks: sampleTasks(now),
    alerts: sampleAlerts(now),
    activity: sampleActivity(now),
    servers: sampleServers(now),
    rules: structuredClone(SAMPLE_RULES) as Record<string, ThresholdRule[]>,
    actions: sampleActions(now),
    boards: sampleBoards(now),
    overviewWidgets: [],
    added: new Set(),
    views: new Map(),
    settings: sampleSettings(),
    channels: sampleChannels(now),
    desks: new Map(),
    loadedAt: now,
    nextId: () => `itm_demo_${identity++}`,
    currentIdentity: () => identity,
    continueAfter: (text) => {
      for (const [, n] of (text ?? "").matchAll(/itm_demo_(\d{1,15})/g)) identity = Math.max(identity, Number(n) + 1);
    },
  };
}

/** The delivery desk of a project, made on first use. */
export function deskOf(state: DemoState, project: string): DeliveryDesk {
  let desk = state.desks.get(project);
  if (!desk) {
    const alert = state.alerts.find((a) => a.projectId === project);
    desk = sampleDesk(project, state.loadedAt, findProject(state, project)?.name ?? "", alert);
    state.desks.set(project, desk);
  }
  return desk;
}

export function findProject(state: DemoState, id: string): Project | undefined {
  return state.projects.find((p) => p.id === id);
}

export function projectResources(state: DemoState, project: string): Resource[] {
  return state.resources.get(project) ?? [];
}

export function findResource(state: DemoState, id: string): Resource | undefined {
  for (const list of state.resources.values()) {
    const found = list.find((r) => r.id === id);
    if (found) return found;
  }
  return undefined;
}

export function projectCollectors(state: DemoState, project: string): Collector[] {
  return state.collectors.filter((c) => c.projectId === project);
}
