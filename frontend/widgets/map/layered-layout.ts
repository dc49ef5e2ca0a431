import type { Resource } from "../../core/types/resource";
import type { MapEdge, MapGraph } from "./graph";
import { cardLabel } from "./hosts";
import { dealLayers, layerNodes } from "./layers";
import type { LayoutArrow, LayoutFrame, MapLayout, NodePlace } from "./layout-types";
import { orderRows } from "./row-order";
import { isFrontKind } from "./storage-match";

/** Width a column needs on the server page before its unlinked cards are dealt into it. */
const DEAL_WIDTH = 174;
const DOMAIN_LIKE = /^[A-Za-z0-9_-]+(\.[A-Za-z0-9_-]+)+$/;

/** Cards that show container readings: those with a container name, and databases. */
export const showsReadings = (r: Resource) => r.container !== "" || r.kind === "database";

export interface LayeredOptions {
  /** The server detail page: no server frames, unlinked cards dealt into columns. */
  onServer?: boolean;
}

interface Sizes {
  p: number;
  gap: number;
  cardWidth: number;
  slot: number;
  header: number;
  pitch: number;
  natural: boolean;
  compact: boolean;
}

const round = (n: number) => Math.round(n * 10) / 10;

function sizes(graph: MapGraph, W: number, disks: number, h: number, frameKeys: number, onServer: boolean): Sizes {
  const nodes = [...graph.nodes.values()];
  const natural = !onServer && h <= 2;
  const preferredGap = Math.max(16, Math.min(100, (W / h) * 0.21));
  const p = frameKeys > 0 ? (W < 550 ? 6 : 11) : 1;
  const usable = W - 2 * p;
  const longest = nodes.reduce((n, r) => {
    const label = cardLabel(r);
    return DOMAIN_LIKE.test(label) ? Math.max(n, label.length) : n;
  }, 0);
  const minWidth = Math.max(usable < 760 ? 152 : 81, Math.min(208, 28 + Math.ceil(longest * 6.4)));
  const gap = natural ? 44 : Math.max(16, Math.min(preferredGap, (usable - h * minWidth) / Math.max(1, h - 1)));
  const cardWidth = natural ? Math.max(180, minWidth) : Math.min(230, Math.max(minWidth, (usable - (h - 1) * gap) / h));
  const compact = cardWidth < 140;
  const tall = nodes.some((r) => r.kind === "database" || r.container !== "");
  const slot = natural ? (tall ? 108 : 74) : tall ? (compact ? 146 : 126) : compact ? 100 : 86;
  const header = frameKeys > 0 ? (cardWidth < 200 ? 56 : 45) + 6 * Math.max(0, disks - 2) : 0;
  const pitch = frameKeys >= 2 ? slot + header + p + 14 : slot + 16;
  return { p, gap, cardWidth, slot, header, pitch, natural, compact };
}

/** The card's height inside its slot; cards with readings fill it. */
function cardHeight(r: Resource, s: Sizes): number {
  if (showsReadings(r)) return s.slot;
  return s.natural ? 74 : Math.min(s.slot, s.compact ? 98 : 86);
}

interface Slot {
  id: string;
  layer: number;
  x: number;
  /** Top of the slot. */
  y: number;
  card: NodePlace;
  key: string;
}

function place(graph: MapGraph, layers: string[][], rows: Map<string, number>, s: Sizes, keyOf: (id: string) => string): Slot[] {
  const slots: Slot[] = [];
  layers.forEach((layer, l) => {
    for (const id of layer) {
      const r = graph.nodes.get(id)!;
      const x = s.p + l * (s.cardWidth + s.gap);
      const y = s.header + (rows.get(id) ?? 0) * s.pitch;
      const height = cardHeight(r, s);
      slots.push({ id, layer: l, x, y, card: { x, y: y + (s.slot - height) / 2, height }, key: keyOf(id) });
    }
  });
  return slots;
}

function boxAround(cards: Slot[], s: Sizes) {
  const left = Math.min(...cards.map((c) => c.x)) - s.p;
  const top = Math.min(...cards.map((c) => c.y)) - s.header;
  const right = Math.max(...cards.map((c) => c.x)) + s.cardWidth + s.p;
  const bottom = Math.max(...cards.map((c) => c.y)) + s.slot + s.p;
  return { left, top, right, bottom };
}

/** One frame per server; one frame per card when a card of another server would stand inside. */
function frames(slots: Slot[], keys: string[], s: Sizes): { frames: LayoutFrame[]; split: boolean } {
  const out: LayoutFrame[] = [];
  let split = false;
  const frameOf = (serverId: string, b: ReturnType<typeof boxAround>): LayoutFrame => ({
    x: b.left,
    y: b.top,
    width: b.right - b.left,
    height: b.bottom - b.top,
    serverId,
  });
  const byKey = new Map<string, Slot[]>(keys.map((k) => [k, []]));
  for (const slot of slots) byKey.get(slot.key)?.push(slot);
  for (const key of keys) {
    const own = byKey.get(key)!;
    const box = boxAround(own, s);
    // Every card is tested against the whole box: a column outside the server's own columns is
    // left out by the horizontal test alone, since the gap between columns is wider than the inset.
    const crowded = slots.some(
      (c) => c.key !== key && c.card.x < box.right && c.card.x + s.cardWidth > box.left && c.card.y < box.bottom && c.card.y + c.card.height > box.top,
    );
    if (crowded) {
      split = true;
      for (const c of own) out.push(frameOf(key, boxAround([c], s)));
    } else {
      out.push(frameOf(key, box));
    }
  }
  return { frames: out, split };
}

function arrowPath(a: Slot, b: Slot, s: Sizes): { path: string; low: number } {
  const right = a.x < b.x;
  const dir = right ? 1 : -1;
  const sx = right ? a.x + s.cardWidth : a.x;
  const ex = right ? b.x - 1 : b.x + s.cardWidth + 1;
  const ya = a.y + s.slot / 2;
  const yb = b.y + s.slot / 2;
  if (Math.abs(b.x - a.x) > s.cardWidth + s.gap + 1) {
    // Past a column of cards: out by half a gap, under the card's slot, across, and in.
    const low = a.y + s.slot + 7;
    const near = right ? b.x - s.gap / 2 : b.x + s.cardWidth + s.gap / 2;
    const path = `M${round(sx)} ${round(ya)}H${round(sx + (dir * s.gap) / 2)}V${round(low)}H${round(near)}V${round(yb)}H${round(ex)}`;
    return { path, low };
  }
  const mx = round((sx + ex) / 2);
  return { path: `M${round(sx)} ${round(ya)}C${mx} ${round(ya)} ${mx} ${round(yb)} ${round(ex)} ${round(yb)}`, low: -Infinity };
}

/**
 * The layered layout: columns by dependency depth, rows by barycentres, frames per server and
 * arrows from each link's `to` card to its `from` card. Pure and deterministic for its inputs,
 * so callers compute it once per graph and width.
 */
export function layeredLayout(graph: MapGraph, width: number, disks: number, options: LayeredOptions = {}): MapLayout {
  const onServer = options.onServer === true;
  const ids = [...graph.nodes.keys()];
  const W = Math.max(0, width);
  let layers = layerNodes(ids, graph.edges);
  if (onServer && graph.edges.length === 0 && ids.length > 0) {
    layers = dealLayers(ids, Math.max(1, Math.min(ids.length, Math.floor(W / DEAL_WIDTH))));
  }
  if (layers.length === 0) layers = [[]];
  const h = layers.length;
  const tallest = Math.max(1, ...layers.map((l) => l.length));

  const keyOf = (id: string) => {
    const r = graph.nodes.get(id);
    return !r || onServer || isFrontKind(r.kind) ? "" : r.serverId;
  };
  const keys = [...new Set(ids.map(keyOf).filter((k) => k !== ""))];
  let s = sizes(graph, W, Math.max(0, disks), h, keys.length, onServer);

  const neighbours = new Map<string, string[]>();
  const link = (a: string, b: string) => {
    const list = neighbours.get(a);
    if (list) list.push(b);
    else neighbours.set(a, [b]);
  };
  for (const e of graph.edges) {
    link(e.from, e.to);
    link(e.to, e.from);
  }
  const rows = orderRows(layers, neighbours, keyOf, tallest);

  const layout = (sz: Sizes) => {
    const slots = place(graph, layers, rows, sz, keyOf);
    const byLayer: Slot[][] = layers.map(() => []);
    for (const slot of slots) byLayer[slot.layer].push(slot);
    return { slots, byLayer, ...frames(slots, keys, sz) };
  };
  let placed = layout(s);
  // One frame per card needs room for each frame's header between the rows; the single-server
  // row pitch has none, so the cards are spread to the pitch of several servers instead.
  if (placed.split && keys.length < 2) {
    s = { ...s, pitch: s.slot + s.header + s.p + 14 };
    placed = layout(s);
  }

  const bySlot = new Map(placed.slots.map((slot) => [slot.id, slot]));
  let height = (tallest - 1) * s.pitch + s.slot + s.header + s.p;
  const arrows: LayoutArrow[] = [];
  for (const edge of graph.edges as MapEdge[]) {
    const a = bySlot.get(edge.to);
    const b = bySlot.get(edge.from);
    if (!a || !b) continue;
    const { path, low } = arrowPath(a, b, s);
    height = Math.max(height, low + 2);
    arrows.push({ edge, path });
  }
  const positions = new Map(placed.slots.map((slot) => [slot.id, slot.card]));
  const order = placed.byLayer.flatMap((layer) => [...layer].sort((a, b) => a.y - b.y).map((slot) => slot.id));
  return {
    width: h * s.cardWidth + (h - 1) * s.gap + 2 * s.p,
    height,
    nodeWidth: s.cardWidth,
    nodeHeight: s.slot,
    positions,
    arrows,
    frames: placed.frames,
    natural: s.natural,
    order,
  };
}
