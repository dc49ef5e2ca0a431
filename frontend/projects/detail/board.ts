import type { CSSProperties } from "react";
import type { Topology } from "../../core/types/resource";
import type { WidgetSize } from "../../core/types/widget";
import { validTopology } from "../../widgets/map";
import { viewSettings, type CardWidget } from "../../widgets/cards";
import { isRecord } from "../../core/types/loose";

// How the board tab arranges a project's widgets: which one draws the architecture, which ones
// fill the trends row, and which ones remain for the grid.

type Loose = Record<string, unknown>;
const configOf = (widget: CardWidget): Loose => (isRecord(widget.config) ? widget.config : {});

export interface BoardLayout {
  /** The first "resources" widget whose configuration has a topology. */
  topologyWidget?: CardWidget;
  /** That widget's topology when it is valid. */
  topology: Topology | null;
  overview: { className: string; style: CSSProperties; bodyHeight?: number };
  /** The first "chart" widget placed as the traffic chart. */
  trafficWidget?: CardWidget;
  /** The first other "chart" widget marked as featured. */
  featuredWidget?: CardWidget;
  /** Absent when the row has nothing to show. */
  trends?: { className: string; style: CSSProperties };
  /** Shows the project traffic panel in place of a traffic widget. */
  trafficPanel: boolean;
  /** The grid's widgets, in board order. */
  grid: CardWidget[];
  /** The board has no widgets at all. */
  empty: boolean;
}

/** The widget records of a board; entries that are not objects are left out. */
export function boardWidgets(board: unknown): CardWidget[] {
  return Array.isArray(board) ? (board.filter(isRecord) as CardWidget[]) : [];
}

const hasTopology = (w: CardWidget) => w.type === "resources" && configOf(w).topology !== undefined;

export function assembleBoard(board: unknown): BoardLayout {
  const widgets = boardWidgets(board);
  const topologyWidget = widgets.find(hasTopology);
  const topology = topologyWidget ? validTopology(configOf(topologyWidget).topology) : null;
  const trafficWidget = widgets.find((w) => w.type === "chart" && configOf(w).placement === "traffic");
  const featuredWidget = widgets.find((w) => w !== trafficWidget && w.type === "chart" && Boolean(configOf(w).featured));

  const topView = topologyWidget ? viewSettings(topologyWidget.config) : {};
  const overviewStyle: Record<string, number> = {};
  if (topView.columns !== undefined) {
    overviewStyle["--cols"] = topView.columns;
    if (topView.columns > 9) overviewStyle["--remaining"] = 12;
  }

  const hasGroupMetric = (topology?.groups ?? []).some((g) => g.traffic_metric !== undefined || g.requests_metric !== undefined);
  let trends: BoardLayout["trends"];
  if (trafficWidget || featuredWidget || hasGroupMetric) {
    const columns = viewSettings(featuredWidget?.config).columns ?? viewSettings(trafficWidget?.config).columns;
    const remaining = columns === undefined || 12 - columns === 0 ? 12 : 12 - columns;
    trends = {
      className: columns === undefined ? "project-trends" : "project-trends custom-trends",
      style: { "--remaining": remaining } as CSSProperties,
    };
  }

  const grid = widgets.filter((w) => w !== trafficWidget && w !== featuredWidget && !(topology !== null && hasTopology(w)));
  return {
    topologyWidget,
    topology,
    overview: {
      className: topView.columns === undefined ? "project-overview" : "project-overview custom-span",
      style: overviewStyle as CSSProperties,
      bodyHeight: topView.height,
    },
    trafficWidget,
    featuredWidget,
    trends,
    trafficPanel: trafficWidget === undefined && topology !== null,
    grid,
    empty: widgets.length === 0,
  };
}

const SIZES: readonly WidgetSize[] = ["sm", "md", "lg", "xl"];

/**
 * The width after "切换宽度": the next size, wrapping from xl to sm. A widget without a known
 * size draws as md, yet its next size is sm, as if it had been xl.
 */
export function nextSize(size: unknown): WidgetSize {
  const at = SIZES.indexOf(size as WidgetSize);
  return at < 0 ? "sm" : SIZES[(at + 1) % SIZES.length];
}
