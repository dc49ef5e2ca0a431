import { isRecord, type Loose } from "../../core/types/loose";
import { tileKey, type SharedBoard, type Tile } from "./board-record";

/** Every item of the group is chosen (an empty group never is). */
export const allChosen = (chosen: readonly string[], group: readonly string[]): boolean => group.length > 0 && group.every((id) => chosen.includes(id));

/**
 * "全选" adds the group's items (without duplicates); "清空", shown when all are chosen, removes
 * exactly this group's items. Items of other groups and other projects stay chosen.
 */
export function toggleGroup(chosen: readonly string[], group: readonly string[]): string[] {
  if (allChosen(chosen, group)) return chosen.filter((id) => !group.includes(id));
  return [...chosen, ...group.filter((id) => !chosen.includes(id))];
}

export const toggleItem = (chosen: readonly string[], id: string): string[] => (chosen.includes(id) ? chosen.filter((x) => x !== id) : [...chosen, id]);

function withCards(design: Loose | undefined, cards: Loose): Loose | undefined {
  if (!design) return design;
  return { ...design, cards };
}

/**
 * Sets the board's project (empty for a free combination). The title is filled from the project
 * when empty; the architecture follows the choice and the task log is switched off. Tiles that
 * belonged to the previous project keep it, and the card styles under their keys move with them,
 * so a tile keeps its colour and card code.
 */
export function chooseProject(board: SharedBoard, projectId: string, projectName: string): SharedBoard {
  const previous = board.projectId;
  const oldCards = isRecord(board.design?.cards) ? board.design.cards : null;
  const cards: Loose = oldCards ? { ...oldCards } : {};
  const tiles = board.tiles.map((tile): Tile => {
    const owner = tile.projectId || previous;
    const { projectId: _old, ...rest } = tile;
    const next: Tile = owner && owner !== projectId ? { ...rest, projectId: owner } : rest;
    const from = tileKey(tile);
    const to = tileKey(next);
    if (oldCards && from !== to && from in oldCards) {
      cards[to] = oldCards[from];
      if (!board.tiles.some((t) => t !== tile && tileKey(t) === from)) delete cards[from];
    }
    return next;
  });
  return {
    ...board,
    projectId,
    title: board.title.trim() === "" && projectId ? `${projectName} · 运行状态` : board.title,
    architecture: projectId !== "",
    tasks: false,
    tiles,
    design: oldCards ? withCards(board.design, cards) : board.design,
  };
}

/** A tile is complete with a metric and a title; the form blocks saving the shown ones without. */
export const tileComplete = (tile: Tile): boolean => tile.metric.trim() !== "" && tile.title.trim() !== "";

/**
 * The board as saved: incomplete tiles left out (those of other source projects are not shown,
 * so the form cannot flag them), and the design's card styles kept only for chosen widgets and
 * the board's tiles.
 */
export function boardForSave(board: SharedBoard): SharedBoard {
  const tiles = board.tiles.filter(tileComplete);
  const saved: SharedBoard = { ...board, title: board.title.trim(), origin: board.origin.trim(), tiles };
  if (!board.design) return saved;
  const cards = board.design.cards;
  if (!isRecord(cards)) return saved;
  const keep = new Set([...board.widgetIds, ...tiles.map(tileKey)]);
  saved.design = { ...board.design, cards: Object.fromEntries(Object.entries(cards).filter(([key]) => keep.has(key))) };
  return saved;
}

/** The project a tile is listed under: its own, else the board's. */
export const tileProject = (tile: Tile, board: SharedBoard): string => tile.projectId || board.projectId;

/** A new tile of the source project (no project field when it is the board's own). */
export function newTile(board: SharedBoard, sourceProject: string): Tile {
  const tile: Tile = { title: "", metric: "", unit: "", type: "chart" };
  if (sourceProject && sourceProject !== board.projectId) tile.projectId = sourceProject;
  return tile;
}

/** The design with one key set, or removed when the value is undefined; the other keys stay. */
export function setDesign(design: Loose | undefined, key: string, value: unknown): Loose | undefined {
  const next: Loose = { ...(design ?? {}) };
  if (value === undefined) delete next[key];
  else next[key] = value;
  return Object.keys(next).length > 0 ? next : undefined;
}

/** The task card columns (0 automatic) in the design's sections, the sections' other keys kept. */
export function setTaskColumns(design: Loose | undefined, columns: number): Loose | undefined {
  const sections = isRecord(design?.sections) ? design.sections : {};
  const tasks = isRecord(sections.tasks) ? sections.tasks : {};
  return setDesign(design, "sections", { ...sections, tasks: { ...tasks, columns } });
}

export function taskColumns(design: Loose | undefined): number {
  const sections = isRecord(design?.sections) ? design.sections : {};
  const tasks = isRecord(sections.tasks) ? sections.tasks : {};
  return typeof tasks.columns === "number" && Number.isInteger(tasks.columns) && tasks.columns >= 0 && tasks.columns <= 5 ? tasks.columns : 0;
}
