import type { MapEdge, MapGraph } from "./graph";

/** Where a card stands: its left, its top and its own height. */
export interface NodePlace {
  x: number;
  y: number;
  height: number;
}

/** A box around the cards of one server (`serverId`) or of one vendor (`vendor` with its `kind`). */
export interface LayoutFrame {
  x: number;
  y: number;
  width: number;
  height: number;
  serverId?: string;
  vendor?: string;
  kind?: string;
  /** A stepped frame: full width above y, only right of x below it (relative to the frame). */
  cut?: { x: number; y: number };
}

export interface LayoutArrow {
  edge: MapEdge;
  path: string;
}

export interface MapLayout {
  width: number;
  height: number;
  nodeWidth: number;
  /** The slot height. */
  nodeHeight: number;
  positions: Map<string, NodePlace>;
  arrows: LayoutArrow[];
  frames: LayoutFrame[];
  /** Cards in their natural width rather than stretched over the area. */
  natural: boolean;
  /** Lane headings of a wall layout. */
  lanes?: { name: string; x: number }[];
  /** The cards in reading order: by column, then from the top. */
  order: string[];
}

/** A layout of a map graph for an available width and the largest disk count of its servers. */
export type MapLayoutFn = (graph: MapGraph, width: number, disks: number) => MapLayout;
