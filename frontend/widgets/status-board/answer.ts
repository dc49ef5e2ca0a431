import { finite } from "../../core/format";
import { isRecord, type Loose } from "../../core/types/loose";
import { cardStyleOf, designOf, type BoardDesign, type CardStyle } from "./design";

export interface DayCount {
  day: number;
  ok: number;
  warn: number;
  down: number;
}

export interface StatusService {
  name: string;
  status: string;
  lastRun: string | number | null;
  days: DayCount[];
}

export interface ServerMeter {
  cpu: number | null;
  mem: number | null;
  disk: number | null;
  memUsed: number | null;
  memTotal: number | null;
  diskTotal: number | null;
  lastRun: string | number | null;
}

export interface StatusServer {
  id: string;
  name: string;
  host: string;
  status: string;
  monitor: ServerMeter;
}

/** One card of the board: the card's own fields as `data` (its style apart). */
export interface StatusCard {
  id: string;
  title: string;
  type: string;
  unit: string;
  style: CardStyle;
  data: Loose;
}

/** The public answer, read as outside input: a missing or wrongly typed field is left out. */
export interface StatusView {
  title: string;
  /** The snapshot's time in seconds, else null. */
  at: number | null;
  atText: string;
  design: BoardDesign;
  tasks: boolean;
  logs: unknown[];
  services: StatusService[];
  servers: StatusServer[];
  graph: { resources: unknown; config: unknown } | null;
  cards: StatusCard[];
  /** The lists as they came (the board code's data). */
  raw: { services: unknown[]; servers: unknown[]; cards: Loose[] };
}

const str = (v: unknown): string => (typeof v === "string" ? v : "");
const time = (v: unknown): string | number | null =>
  (typeof v === "string" && v !== "") || (typeof v === "number" && Number.isFinite(v)) ? (v as string | number) : null;
const count = (v: unknown): number => {
  const n = finite(v);
  return n !== null && n > 0 ? n : 0;
};
const records = (v: unknown): Loose[] => (Array.isArray(v) ? v.filter(isRecord) : []);

function dayOf(v: Loose): DayCount | null {
  const day = finite(v.day);
  if (day === null || !Number.isInteger(day)) return null;
  return { day, ok: count(v.ok), warn: count(v.warn), down: count(v.down) };
}

// Answers of unchanged items keep their identity between refreshes (the cache shares equal
// parts), so reading each item through a cache keeps unchanged cards and lines from redrawing.
const serviceCache = new WeakMap<Loose, StatusService>();
const serverCache = new WeakMap<Loose, StatusServer>();
const cardCache = new WeakMap<Loose, { styleSource: unknown; card: StatusCard }>();

function cached<T>(cache: WeakMap<Loose, T>, item: Loose, read: (item: Loose) => T): T {
  let value = cache.get(item);
  if (!value) cache.set(item, (value = read(item)));
  return value;
}

export function serviceOf(v: Loose): StatusService {
  return {
    name: str(v.name),
    status: str(v.status),
    lastRun: time(v.lastRun),
    days: Array.isArray(v.days)
      ? v.days
          .filter(isRecord)
          .map(dayOf)
          .filter((d): d is DayCount => d !== null)
      : [],
  };
}

export function serverOf(v: Loose): StatusServer {
  const monitor = isRecord(v.monitor) ? v.monitor : {};
  const values = isRecord(monitor.lastValues) ? monitor.lastValues : {};
  return {
    id: str(v.id),
    name: str(v.name),
    host: str(v.host),
    status: str(v.status),
    monitor: {
      cpu: finite(values.cpu_pct),
      mem: finite(values.mem_pct),
      disk: finite(values.disk_pct),
      memUsed: finite(values.mem_used_mb),
      memTotal: finite(values.mem_total_mb),
      diskTotal: finite(values.disk_total_gb),
      lastRun: time(monitor.lastRun),
    },
  };
}

/** The card without its style: what card code and board code see. */
export function cardData(v: Loose): Loose {
  const { style: _style, ...rest } = v;
  return rest;
}

function cardOf(v: Loose, index: number, styles: Record<string, CardStyle>): StatusCard {
  const id = typeof v.id === "string" && v.id !== "" ? v.id : `card-${index}`;
  // A style given with the card wins; else the design's entry for its key.
  const style = isRecord(v.style) ? cardStyleOf(v.style) : (styles[id] ?? {});
  return { id, title: str(v.title), type: str(v.type), unit: str(v.unit), style, data: cardData(v) };
}

function readCard(v: Loose, index: number, styles: Record<string, CardStyle>, stylesSource: unknown): StatusCard {
  const hit = cardCache.get(v);
  if (hit && hit.styleSource === stylesSource) return hit.card;
  const card = cardOf(v, index, styles);
  cardCache.set(v, { styleSource: stylesSource, card });
  return card;
}

function graphOf(v: unknown): StatusView["graph"] {
  if (!isRecord(v)) return null;
  return { resources: v.resources, config: v.config };
}

export function readStatus(answer: unknown): StatusView {
  const a = isRecord(answer) ? answer : {};
  const design = designOf(a.design);
  const atText = str(a.at);
  const atMs = atText ? Date.parse(atText) : NaN;
  const cards = records(a.cards);
  const stylesSource = isRecord(a.design) ? a.design.cards : undefined;
  const services = records(a.services);
  const servers = records(a.servers);
  return {
    title: str(a.title),
    at: Number.isFinite(atMs) ? Math.floor(atMs / 1000) : null,
    atText,
    design,
    tasks: a.tasks === true,
    logs: Array.isArray(a.logs) ? a.logs : [],
    services: services.map((s) => cached(serviceCache, s, serviceOf)),
    servers: servers.map((s) => cached(serverCache, s, serverOf)),
    graph: graphOf(a.graph),
    cards: cards.map((c, i) => readCard(c, i, design.cards, stylesSource)),
    raw: { services, servers, cards },
  };
}
