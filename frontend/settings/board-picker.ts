import { isRecord } from "../core/types/loose";

// The board picker's choices, read from the overview and board answers as they come: entries
// without a usable id are left out rather than offered as blank choices.

export interface BoardChoice {
  /** The project id; empty for the home board. */
  value: string;
  label: string;
}

export interface WidgetChoice {
  id: string;
  label: string;
  widget: Record<string, unknown>;
}

export const HOME_BOARD: BoardChoice = { value: "", label: "首页总控台" };

const text = (value: unknown) => (typeof value === "string" ? value.trim() : "");

/** The home board, then every project of the overview answer with an id, named by its name or id. */
export function boardChoices(overview: unknown): BoardChoice[] {
  const projects = isRecord(overview) && Array.isArray(overview.projects) ? overview.projects : [];
  const seen = new Set<string>();
  const choices = [HOME_BOARD];
  for (const row of projects) {
    const project = isRecord(row) && isRecord(row.project) ? row.project : undefined;
    const id = text(project?.id);
    if (!id || seen.has(id)) continue;
    seen.add(id);
    choices.push({ value: id, label: text(project?.name) || id });
  }
  return choices;
}

/** The chosen board while it is still offered, else home. */
export function currentBoard(choices: BoardChoice[], chosen: string): string {
  return choices.some((c) => c.value === chosen) ? chosen : HOME_BOARD.value;
}

/** A board's widgets with an id, named by their title, else their id. */
export function widgetChoices(board: unknown): WidgetChoice[] {
  if (!Array.isArray(board)) return [];
  const seen = new Set<string>();
  const choices: WidgetChoice[] = [];
  for (const widget of board) {
    if (!isRecord(widget)) continue;
    const id = text(widget.id);
    if (!id || seen.has(id)) continue;
    seen.add(id);
    choices.push({ id, label: text(widget.title) || id, widget });
  }
  return choices;
}

/** The chosen widget while the board has it, else the board's first; none on an empty board. */
export function currentWidget(choices: WidgetChoice[], chosen: string): WidgetChoice | undefined {
  return choices.find((c) => c.id === chosen) ?? choices[0];
}

/** The single entry of a board without widgets. */
export const noWidgetLabel = (loading: boolean) => (loading ? "加载中…" : "暂无组件");
