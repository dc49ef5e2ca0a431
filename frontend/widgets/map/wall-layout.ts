import type { Resource } from "../../core/types/resource";
import type { MapGraph } from "./graph";
import type { LayoutArrow, LayoutFrame, MapLayout, NodePlace } from "./layout-types";
import { LANE_NAMES, laneOf, neighbours, wallCardHeight } from "./wall-lanes";

// The wall layout: four fixed lanes from data to user entrances. Each server's data and back-end
// cards stand in one frame (stepped when the unframed data cards need room under it), domains and
// CDNs stand in frames per vendor, and every card is pulled towards the cards it is linked to.

const INSET = 9;
const GAP = 10;
const TOP = 26;
const VENDOR_HEADER = 29;
const SERVER_HEADER = 47;
const NODE_HEIGHT = 92;

const round = (n: number) => Math.round(n * 10) / 10;

interface Placed {
  id: string;
  column: number;
  top: number;
  height: number;
}

interface ServerBox {
  serverId: string;
  start: number;
  end: number;
  top: number;
  bottom: number;
  cut?: number;
}

interface VendorBox {
  lane: number;
  kind: string;
  vendor: string;
  column: number;
  top: number;
  bottom: number;
}

class Placement {
  readonly placed = new Map<string, Placed>();
  /** Placed cards per column, in placement order. */
  readonly byColumn: Placed[][];

  constructor(
    columns: number,
    private readonly linked: Map<string, string[]>,
    readonly heightOf: (id: string) => number,
  ) {
    this.byColumn = Array.from({ length: columns }, () => []);
  }

  /** The mean centre of the placed cards linked to any of the ids; infinite when none is placed. */
  pull(ids: readonly string[]): number {
    let sum = 0;
    let count = 0;
    for (const id of ids) {
      for (const other of this.linked.get(id) ?? []) {
        const p = this.placed.get(other);
        if (p) {
          sum += p.top + p.height / 2;
          count += 1;
        }
      }
    }
    return count === 0 ? Infinity : sum / count;
  }

  /** Stacks the cards from a top, moving each down towards its pull while slack lasts. */
  stack(ids: readonly string[], column: number, top: number, slack: number): { bottom: number; slack: number } {
    let at = top;
    let bottom = top - GAP;
    for (const id of ids) {
      const height = this.heightOf(id);
      if (slack > 0) {
        const pull = this.pull([id]);
        const move = pull === Infinity ? 0 : Math.min(slack, Math.max(0, pull - height / 2 - at));
        at += move;
        slack -= move;
      }
      const card = { id, column, top: at, height };
      this.placed.set(id, card);
      this.byColumn[column].push(card);
      bottom = at + height;
      at = bottom + GAP;
    }
    return { bottom, slack };
  }

  lowest(): number {
    let most = 0;
    for (const p of this.placed.values()) most = Math.max(most, p.top + p.height);
    return most;
  }
}

/** Groups ids by a key in order of first appearance. */
function groupBy(ids: readonly string[], keyOf: (id: string) => string): Map<string, string[]> {
  const groups = new Map<string, string[]>();
  for (const id of ids) {
    const key = keyOf(id);
    (groups.get(key) ?? groups.set(key, []).get(key)!).push(id);
  }
  return groups;
}

/** Sorted by a pull, stably; those without one (infinite) last. */
function byPull<T>(items: readonly T[], pull: (item: T) => number): T[] {
  return items
    .map((item, i) => ({ item, i, k: pull(item) }))
    .sort((a, b) => (a.k === b.k ? a.i - b.i : a.k === Infinity ? 1 : b.k === Infinity ? -1 : a.k - b.k))
    .map((x) => x.item);
}

function placeServers(p: Placement, lanes: Map<string, number>, nodes: Map<string, Resource>, col: (lane: number) => number, disks: number) {
  const header = SERVER_HEADER + 6 * Math.max(0, disks - 2);
  const inLane = (lane: number) => (id: string) => lanes.get(id) === lane;
  const groups = groupBy(
    [...nodes.keys()].filter((id) => (lanes.get(id) ?? 9) <= 1),
    (id) => nodes.get(id)!.serverId,
  );
  const rest = groups.get("") ?? [];
  groups.delete("");
  const restData = rest.filter(inLane(0));
  const restBack = rest.filter(inLane(1));
  const boxes: ServerBox[] = [];
  let R = TOP;
  let T0 = TOP;
  const servers = [...groups.entries()];
  servers.forEach(([serverId, ids], index) => {
    const data = ids.filter(inLane(0));
    const back = ids.filter(inLane(1));
    const start = R + header;
    const d = p.stack(data, col(0), start, 0).bottom;
    const b = p.stack(back, col(1), start, 0).bottom;
    const bottom = Math.max(d, b) + INSET;
    const box: ServerBox = {
      serverId,
      start: data.length > 0 ? col(0) : col(1),
      end: back.length > 0 ? col(1) : col(0),
      top: R,
      bottom,
    };
    if (index === servers.length - 1 && data.length > 0 && b > d + GAP && restData.length > 0) box.cut = d + INSET;
    boxes.push(box);
    if (data.length > 0) T0 = (box.cut ?? bottom) + GAP;
    R = bottom + GAP;
  });
  if (restData.length > 0) p.stack(restData, col(0), T0, 0);
  if (restBack.length > 0) p.stack(restBack, col(1), R, 0);
  return boxes;
}

function placeFronts(p: Placement, lane: number, ids: string[], nodes: Map<string, Resource>, column: number, heightSoFar: number): VendorBox[] {
  const keyOf = (id: string) => {
    const r = nodes.get(id)!;
    const vendor = r.provider.trim().toLowerCase();
    return vendor !== "" && r.kind !== "origin" ? JSON.stringify([lane, r.kind, vendor]) : "";
  };
  const groups = [...groupBy(ids, keyOf).entries()].map(([key, members]) => ({ key, members, pull: p.pull(members) }));
  const order = byPull(groups, (g) => g.pull);
  const nominal = order.reduce((sum, g) => sum + (g.key !== "" ? VENDOR_HEADER : 0) + g.members.reduce((s, id) => s + p.heightOf(id) + GAP, 0) + INSET, 0);
  let slack = Math.max(0, heightSoFar - TOP + GAP - nominal);
  let top = TOP;
  const boxes: VendorBox[] = [];
  for (const g of order) {
    const headed = g.key !== "";
    const members = byPull(g.members, (id) => p.pull([id]));
    const stacked = p.stack(members, column, headed ? top + VENDOR_HEADER : top, slack);
    slack = stacked.slack;
    const bottom = stacked.bottom + INSET;
    if (headed) {
      const first = nodes.get(members[0])!;
      const firstTop = p.placed.get(members[0])!.top;
      boxes.push({ lane, kind: first.kind, vendor: first.provider.trim().toLowerCase(), column, top: firstTop - VENDOR_HEADER, bottom });
    }
    top = bottom + GAP;
  }
  return boxes;
}

interface Columns {
  count: number;
  width: number;
  gap: number;
  x: (column: number) => number;
}

function columns(count: number, W: number): Columns {
  const gapFor = (lane: number) => (W - 2 * INSET - lane * count) / (count - 1);
  const gap = count === 1 ? 0 : Math.max(30, gapFor(420), Math.min(54, gapFor(186)));
  const width = Math.max(150, Math.min(count === 1 ? 380 : 420, Math.floor((W - (count - 1) * gap - 2 * INSET) / count)));
  return { count, width, gap, x: (c) => INSET + c * (width + gap) };
}

/** The first card of a column (in placement order) that stands across a height, 3 px around it counted. */
function blocker(cards: readonly Placed[], y: number): Placed | undefined {
  return cards.find((c) => y >= c.top - 3 && y <= c.top + c.height + 3);
}

function arrowPath(a: Placed, b: Placed, cols: Columns, byColumn: readonly Placed[][]): string {
  const X = cols.width;
  const ya = a.top + a.height / 2;
  const yb = b.top + b.height / 2;
  if (a.column === b.column) {
    const last = a.column === cols.count - 1;
    const edge = last ? cols.x(a.column) : cols.x(a.column) + X;
    const out = (last ? -1 : 1) * (cols.count === 1 ? 10 : 22);
    const end = edge + (last ? -1 : 1);
    return `M${round(edge)} ${round(ya)}C${round(edge + out)} ${round(ya)} ${round(edge + out)} ${round(yb)} ${round(end)} ${round(yb)}`;
  }
  const right = a.column < b.column;
  const dir = right ? 1 : -1;
  const sx = right ? cols.x(a.column) + X : cols.x(a.column);
  const ex = right ? cols.x(b.column) - 1 : cols.x(b.column) + X + 1;
  if (Math.abs(a.column - b.column) === 1) {
    const mx = round((sx + ex) / 2);
    return `M${round(sx)} ${round(ya)}C${mx} ${round(ya)} ${mx} ${round(yb)} ${round(ex)} ${round(yb)}`;
  }
  // Past the lanes in between: along the gaps, stepping over any card that stands in the way.
  let y = ya;
  let path = `M${round(sx)} ${round(ya)}H${round(sx + (dir * cols.gap) / 2)}`;
  for (let c = a.column + dir; c !== b.column; c += dir) {
    const card = blocker(byColumn[c], y);
    if (card) {
      const above = card.top - 5;
      const below = card.top + card.height + 5;
      y = Math.abs(above - yb) <= Math.abs(below - yb) ? above : below;
      path += `V${round(y)}`;
    }
    const nextGap = right ? cols.x(c) + X + cols.gap / 2 : cols.x(c) - cols.gap / 2;
    path += `H${round(nextGap)}`;
  }
  return path + `V${round(yb)}H${round(ex)}`;
}

/** Lays out a map graph in the wall's lanes for an available width and the largest disk count of its servers. */
export function wallLayout(graph: MapGraph, width: number, disks: number): MapLayout {
  const empty: MapLayout = {
    width: 0,
    height: 0,
    nodeWidth: 0,
    nodeHeight: NODE_HEIGHT,
    positions: new Map(),
    arrows: [],
    frames: [],
    natural: false,
    lanes: [],
    order: [],
  };
  if (graph.nodes.size === 0) return empty;
  const links = neighbours(graph);
  const linked = new Map<string, string[]>();
  for (const id of graph.nodes.keys()) linked.set(id, [...(links.to.get(id) ?? []), ...(links.from.get(id) ?? [])]);

  const byLane: string[][] = [[], [], [], []];
  const lanes = new Map<string, number>();
  for (const [id, r] of graph.nodes) {
    const lane = laneOf(r, graph, links);
    lanes.set(id, lane);
    byLane[lane].push(id);
  }
  const used = [0, 1, 2, 3].filter((lane) => byLane[lane].length > 0);
  const col = (lane: number) => used.indexOf(lane);
  const heights = new Map([...graph.nodes].map(([id, r]) => [id, wallCardHeight(r)]));
  const p = new Placement(used.length, linked, (id) => heights.get(id)!);

  const serverBoxes = placeServers(p, lanes, graph.nodes, col, disks);
  const heightSoFar = Math.max(TOP, p.lowest() + INSET);
  const vendorBoxes = [2, 3].flatMap((lane) => (byLane[lane].length > 0 ? placeFronts(p, lane, byLane[lane], graph.nodes, col(lane), heightSoFar) : []));

  const cols = columns(used.length, width);
  const positions = new Map<string, NodePlace>();
  for (const c of p.placed.values()) positions.set(c.id, { x: cols.x(c.column), y: c.top, height: c.height });

  const frames: LayoutFrame[] = serverBoxes.map((box) => {
    const left = cols.x(box.start);
    const frame: LayoutFrame = {
      x: left - INSET,
      y: box.top,
      width: cols.x(box.end) - left + cols.width + 2 * INSET,
      height: box.bottom - box.top,
      serverId: box.serverId,
    };
    if (box.cut !== undefined) frame.cut = { x: cols.x(box.end) - left, y: box.cut - box.top };
    return frame;
  });
  for (const box of vendorBoxes) {
    frames.push({ x: cols.x(box.column) - INSET, y: box.top, width: cols.width + 2 * INSET, height: box.bottom - box.top, vendor: box.vendor, kind: box.kind });
  }

  const arrows: LayoutArrow[] = [];
  for (const edge of graph.edges) {
    const a = p.placed.get(edge.to);
    const b = p.placed.get(edge.from);
    if (a && b) arrows.push({ edge, path: arrowPath(a, b, cols, p.byColumn) });
  }
  const order = p.byColumn.flatMap((cards) => [...cards].sort((x, y) => x.top - y.top).map((c) => c.id));
  return {
    width: cols.count * cols.width + (cols.count - 1) * cols.gap + 2 * INSET,
    height: Math.max(TOP, p.lowest() + INSET),
    nodeWidth: cols.width,
    nodeHeight: NODE_HEIGHT,
    positions,
    arrows,
    frames,
    natural: false,
    lanes: used.map((lane) => ({ name: LANE_NAMES[lane], x: cols.x(col(lane)) })),
    order,
  };
}
