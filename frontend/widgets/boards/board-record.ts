import { isRecord, type Loose } from "../../core/types/loose";

export type TileType = "chart" | "stat";

/** A metric card defined on the board itself; `projectId` is absent for the board's own project. */
export interface Tile {
  projectId?: string;
  title: string;
  metric: string;
  unit: string;
  type: TileType;
}

/** A shared board as the server lists it and takes it back. */
export interface SharedBoard {
  id: string;
  title: string;
  projectId: string;
  origin: string;
  path: string;
  enabled: boolean;
  architecture: boolean;
  tasks: boolean;
  widgetIds: string[];
  serverIds: string[];
  collectorIds: string[];
  tiles: Tile[];
  design?: Loose;
}

export const TITLE_MAX = 80;

export const newBoard = (): SharedBoard => ({
  id: "",
  title: "",
  projectId: "",
  origin: "",
  path: "",
  enabled: false,
  architecture: false,
  tasks: false,
  widgetIds: [],
  serverIds: [],
  collectorIds: [],
  tiles: [],
});

const str = (v: unknown): string => (typeof v === "string" ? v : "");
const ids = (v: unknown): string[] => (Array.isArray(v) ? [...new Set(v.filter((x): x is string => typeof x === "string"))] : []);

function tileOf(v: Loose): Tile {
  const tile: Tile = { title: str(v.title), metric: str(v.metric), unit: str(v.unit), type: v.type === "stat" ? "stat" : "chart" };
  if (typeof v.projectId === "string" && v.projectId !== "") tile.projectId = v.projectId;
  return tile;
}

/** A board of the list (outside input): missing lists are empty, wrongly typed fields left out. */
export function boardOf(v: unknown): SharedBoard {
  const b = isRecord(v) ? v : {};
  const board: SharedBoard = {
    id: str(b.id),
    title: str(b.title),
    projectId: str(b.projectId),
    origin: str(b.origin),
    path: str(b.path),
    enabled: b.enabled === true,
    architecture: b.architecture === true,
    tasks: b.tasks === true,
    widgetIds: ids(b.widgetIds),
    serverIds: ids(b.serverIds),
    collectorIds: ids(b.collectorIds),
    tiles: Array.isArray(b.tiles) ? b.tiles.filter(isRecord).map(tileOf) : [],
  };
  if (isRecord(b.design)) board.design = b.design;
  return board;
}

export const boardsOf = (answer: unknown): SharedBoard[] => (Array.isArray(answer) ? answer.filter(isRecord).map(boardOf) : []);

/** The key of a tile in the design's cards and on the public board. */
export const tileKey = (tile: Pick<Tile, "projectId" | "metric">): string => `tile:${tile.projectId ? tile.projectId + ":" : ""}${tile.metric}`;

/** Shared or not, as the list shows it. */
export const isShared = (board: SharedBoard): boolean => board.enabled && board.path !== "";

/** The muted line of a board card. */
export function boardFacts(board: SharedBoard): string {
  const parts = [`${board.collectorIds.length} 项服务`, `${board.serverIds.length} 台服务器`, `${board.widgetIds.length + board.tiles.length} 个组件 `];
  if (board.tasks) parts.push("含业务日志");
  return parts.join("\u3000");
}
