import type { Loose } from "../../core/types/loose";
import { isRecord } from "../../core/types/loose";
import { boardOf, tileKey, type SharedBoard, type Tile } from "../../widgets/boards/board-record";
import type { Task } from "../../core/types/task";
import { iso } from "../clock";
import { P1 } from "../data/ids";
import { chartData, statData } from "../series-math";
import { findProject, projectCollectors, projectResources, type DemoState } from "../state";
import { projectBoard } from "./boards";
import { boardTopology } from "./project-facts";
import { serverRecord } from "./servers";
import { newestFirst } from "./tasks";

export const SHARES_KEY = "tv.demo.shares";
export const NOT_SHARED = "看板不存在或已停止分享";
const STATUS_PATH = "/status#";

// The demo keeps boards in the shape the server lists them, read by the boards' own reader.
export type DemoTile = Tile;
export type DemoShare = SharedBoard;

/** Where the list lives: local storage in the page, a map in tests. */
export interface ShareStore {
  read(): string | null;
  write(text: string): void;
}

export function browserShareStore(): ShareStore {
  const storage = (): Storage | null => {
    try {
      return globalThis.localStorage ?? null;
    } catch {
      return null;
    }
  };
  return {
    read: () => storage()?.getItem(SHARES_KEY) ?? null,
    write: (text) => {
      try {
        storage()?.setItem(SHARES_KEY, text);
      } catch {
        // a full or refused storage keeps the boards for this answer only
      }
    },
  };
}

const SAMPLE_WIDGETS = ["wdg_sk_visits", "wdg_sk_traffic", "wdg_sk_latency", "wdg_sk_cpu", "wdg_sk_latency_chart", "wdg_sk_host_chart"];

function sampleShare(state: DemoState): DemoShare {
  const project = findProject(state, P1);
  const servers = state.servers.filter((s) => s.projectIds.includes(P1)).map((s) => s.id);
  return {
    id: "sample",
    title: `${project?.name ?? "演示项目"} · 运行状态`,
    projectId: P1,
    origin: "",
    path: STATUS_PATH + "demo_sample",
    enabled: true,
    architecture: true,
    tasks: true,
    widgetIds: [...SAMPLE_WIDGETS],
    serverIds: servers.slice(0, 1),
    collectorIds: projectCollectors(state, P1).map((c) => c.id),
    tiles: [],
  };
}

const str = (v: unknown): string => (typeof v === "string" ? v : "");

export function readShares(state: DemoState, store: ShareStore): DemoShare[] {
  const text = store.read();
  // Links made in an earlier load stay in use: new identities continue past them.
  state.continueAfter(text);
  if (text === null) return [sampleShare(state)];
  try {
    const list: unknown = JSON.parse(text);
    return Array.isArray(list) ? list.filter(isRecord).map(boardOf) : [sampleShare(state)];
  } catch {
    return [sampleShare(state)];
  }
}

/**
 * Runs one write of the boards page: "delete" removes; "disable" stops sharing; any other op saves
 * the body's board (or the stored one). An enabled share gets a new link when it had none, on
 * "rotate", when its access address changed or when its task log was switched on.
 */
export function writeShares(state: DemoState, store: ShareStore, body: Loose): { ok: true } {
  const list = readShares(state, store);
  const op = str(body.op);
  const sent = isRecord(body.board) ? boardOf(body.board) : null;
  const id = sent?.id || str(body.id);
  if (op === "delete") {
    store.write(JSON.stringify(list.filter((s) => s.id !== id)));
    return { ok: true };
  }
  const stored = list.find((s) => s.id === id && id !== "");
  const share = sent ?? (stored ? { ...stored } : null);
  if (!share) throw new Error(NOT_SHARED);
  if (op === "disable") share.enabled = false;
  if (share.enabled) {
    const renew = !stored?.path || op === "rotate" || (stored && stored.origin !== share.origin) || (share.tasks && !stored?.tasks);
    share.path = renew ? STATUS_PATH + "demo_" + state.nextId() : stored.path;
  } else {
    share.path = "";
  }
  if (stored) list[list.indexOf(stored)] = share;
  else list.push({ ...share, id: share.id || state.nextId() });
  store.write(JSON.stringify(list));
  return { ok: true };
}

const DAYS = 90;
const DAY = 86_400;

/** 90 daily cells ending today (days counted in UTC+8), with a few warning and error days. */
export function serviceDays(index: number, now: number): { day: number; ok: number; warn: number; down: number }[] {
  const today = Math.floor((now + 8 * 3600) / DAY);
  return Array.from({ length: DAYS }, (_, v) => ({
    day: today - DAYS + 1 + v,
    ok: 288,
    warn: (v + 7 * index) % 73 === 13 ? 3 : 0,
    down: (v + 5 * index) % 137 === 84 ? 2 : 0,
  }));
}

function tileCard(state: DemoState, share: DemoShare, tile: DemoTile, now: number): Loose {
  const project = tile.projectId || share.projectId;
  const points = state.metrics.points(project, tile.metric);
  const data = tile.type === "chart" ? chartData([{ metric: tile.metric, label: tile.title || tile.metric, points }], now) : statData(points, undefined, now);
  return { ...data, id: tileKey(tile), style: cardStyles(share)[tileKey(tile)], title: tile.title, type: tile.type, unit: tile.unit };
}

function cardStyles(share: DemoShare): Loose {
  const cards = share.design?.cards;
  return isRecord(cards) ? cards : {};
}

/** The public view of the enabled share whose link ends in the token. */
export function publicStatus(state: DemoState, store: ShareStore, token: unknown, now: number): Loose {
  const share = typeof token === "string" && token !== "" ? readShares(state, store).find((s) => s.enabled && s.path === STATUS_PATH + token) : undefined;
  if (!share) throw new Error(NOT_SHARED);
  const widgets = new Map<string, Loose>();
  for (const project of state.boards.keys()) for (const w of projectBoard(state, project, now)) widgets.set(w.id, w as unknown as Loose);
  const styles = cardStyles(share);
  const cards: Loose[] = [];
  for (const id of share.widgetIds) {
    const w = widgets.get(id);
    if (!w) continue;
    const config = isRecord(w.config) ? w.config : {};
    cards.push({ ...(isRecord(w.data) ? w.data : {}), id, style: styles[id], title: w.title, type: w.type, unit: str(config.unit) });
  }
  for (const tile of share.tiles) cards.push(tileCard(state, share, tile, now));

  const logs: Task[] = share.tasks ? newestFirst(state.tasks.filter((t) => t.projectId === share.projectId)).slice(0, 50) : [];
  const collectors = state.collectors.filter((c) => share.collectorIds.includes(c.id));
  const servers = state.servers
    .filter((s) => share.serverIds.includes(s.id))
    .map((s) => {
      const record = serverRecord(state, s);
      return { id: record.id, name: record.name, host: "•••.•••.•••.•••", status: record.status, monitor: record.monitor };
    });
  const graph =
    share.architecture && share.projectId
      ? { resources: projectResources(state, share.projectId).map((r) => ({ ...r, endpoint: "" })), config: boardTopology(state, share.projectId) }
      : null;
  return {
    design: share.design,
    title: share.title,
    at: iso(now),
    tasks: share.tasks,
    logs,
    servers,
    services: collectors.map((c, l) => ({ name: c.name, status: c.status, lastRun: c.lastRun, days: serviceDays(l, now) })),
    graph,
    cards,
  };
}
