import type { CardWidget } from "../widgets/cards";
import { isRecord } from "./read-overview";

// Which widget the monitor row shows: the usage board, or the activity trend.

const isChart = (w: CardWidget) => w.type === "chart";

function hasCode(w: CardWidget): boolean {
  const view = isRecord(w.config) ? w.config.view : undefined;
  return isRecord(view) && typeof view.code === "string" && view.code !== "";
}

function seriesWithoutKinds(w: CardWidget): boolean {
  const series = isRecord(w.config) ? w.config.series : undefined;
  return !Array.isArray(series) || !series.some((s) => isRecord(s) && s.kind !== undefined && s.kind !== null && s.kind !== "");
}

/**
 * The usage chart widget: the first chart widget whose data has a breakdown and whose series
 * name no kind, or that brings its own display code. The board reads this same widget (not
 * merely the first chart), so the row and the board never disagree.
 */
export function usageWidget(board: readonly CardWidget[]): CardWidget | undefined {
  return board.find((w) => isChart(w) && ((isRecord(w.data) && isRecord(w.data.breakdown) && seriesWithoutKinds(w)) || hasCode(w)));
}

/** The chart widget that the activity trend draws when there is no usage board. */
export function trendWidget(board: readonly CardWidget[]): CardWidget | undefined {
  return board.find(isChart);
}
