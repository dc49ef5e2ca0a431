import type { ConversationItem } from "./types";

/** One row of the transcript: a run of tool steps, or an item standing alone. */
export type TranscriptRow =
  { kind: "steps"; key: string; items: ConversationItem[]; live: boolean } | { kind: "item"; key: string; item: ConversationItem; live: boolean };

const itemRows = new WeakMap<ConversationItem, TranscriptRow>();

const isStep = (item: ConversationItem) => item.role === "tool" && item.tool !== undefined;

export function lastUserIndex(items: readonly ConversationItem[]): number {
  for (let i = items.length - 1; i >= 0; i--) if (items[i].role === "user") return i;
  return -1;
}

/** The rows of `items` from position `from` (a row start), with the item position each row starts at. */
function rowsFrom(items: readonly ConversationItem[], busy: boolean, turnStart: number, from: number) {
  const rows: TranscriptRow[] = [];
  const starts: number[] = [];
  let group: { start: number; items: ConversationItem[] } | null = null;
  const close = () => {
    if (group) {
      rows.push({ kind: "steps", key: "steps:" + group.items[0].id, items: group.items, live: busy && group.start > turnStart });
      starts.push(group.start);
    }
    group = null;
  };
  for (let i = from; i < items.length; i++) {
    const item = items[i];
    if (isStep(item)) {
      if (group) group.items.push(item);
      else group = { start: i, items: [item] };
      continue;
    }
    close();
    if (item.role === "tool") continue;
    const live = busy && (item.role === "ask" || item.role === "form" || item.streaming === true);
    // the same row object for the same item, so unchanged rows compare at a glance
    let row = itemRows.get(item);
    if (!row || row.live !== live) itemRows.set(item, (row = { kind: "item", key: item.id, item, live }));
    rows.push(row);
    starts.push(i);
  }
  close();
  return { rows, starts };
}

/**
 * Groups consecutive tool steps (tool items without a tool record draw nothing) and marks what is
 * live: a step group of the current turn while busy, and a question, form or streaming text while busy.
 */
export function assembleRows(items: readonly ConversationItem[], busy: boolean): TranscriptRow[] {
  return rowsFrom(items, busy, lastUserIndex(items), 0).rows;
}

/** How a stand-alone item is drawn. */
export type ItemView = "user" | "assistant" | "thinking" | "notice" | "ask" | "ask-expired" | "form" | "form-expired" | "link" | "none";

/** A question or form belongs to the running task: once the session is idle, an open one reads as expired. */
export function itemView(item: ConversationItem, busy: boolean): ItemView {
  switch (item.role) {
    case "user":
    case "assistant":
    case "notice":
      return item.role;
    case "thinking":
      return item.text ? "thinking" : "none";
    case "ask":
      if (!item.ask) return "none";
      return !item.ask.answered && !busy ? "ask-expired" : "ask";
    case "form":
      if (!item.form) return "none";
      return !item.form.submitted && !busy ? "form-expired" : "form";
    case "link":
      return item.link ? "link" : "none";
    default:
      return "none";
  }
}

export const EXPIRED_ASK = "确认请求已过期，未执行";
export const EXPIRED_FORM = "表单已过期";

/** Whether the current turn waits on the user: an open question or form after the last prompt. */
export function waitsForUser(items: readonly ConversationItem[]): boolean {
  for (let i = items.length - 1; i >= 0 && items[i].role !== "user"; i--) {
    const item = items[i];
    if (item.role === "ask" && item.ask && !item.ask.answered) return true;
    if (item.role === "form" && item.form && !item.form.submitted) return true;
  }
  return false;
}

/** The progress line under the transcript, or null when it is hidden. */
export function progressText(items: readonly ConversationItem[], busy: boolean, sending: boolean): string | null {
  if (!busy && !sending) return null;
  const last = items[items.length - 1];
  if (busy && last?.role === "tool" && last.tool?.status === "running") return null;
  if (last?.streaming) return null;
  if (busy && waitsForUser(items)) return "等待你确认";
  if (sending) return "正在发送…";
  return "正在处理…";
}

export function engineLabel(engine: unknown): string {
  return engine === "omp" ? "oh-my-pi" : "内置引擎";
}

/** The head's status line; `waiting`: the current turn waits on the user (see `waitsForUser`). */
export function headStatus(o: { disconnected: boolean; busy: boolean; waiting: boolean; projectName: string; engine: unknown }): string {
  let state: string;
  if (o.disconnected) return "连接中断，正在重连…";
  if (o.busy) state = o.waiting ? "等待你确认" : "正在处理…";
  else state = o.projectName ? "项目会话" : "全局会话";
  return state + " · " + engineLabel(o.engine);
}

export function headTitle(title: string, projectName: string): string {
  return title || projectName || "新会话";
}

/** The first `limit` characters, never ending inside a surrogate pair. */
export function preview(text: string, limit = 80): string {
  if (text.length <= limit) return text;
  const code = text.charCodeAt(limit - 1);
  return text.slice(0, code >= 0xd800 && code <= 0xdbff ? limit - 1 : limit);
}

// One formatter for every reply: making one per call costs more than the rest of a reply's row.
let clockFormat: Intl.DateTimeFormat | null = null;

/** The time of a reply as two-digit hours and minutes, empty when unreadable. */
export function replyTime(at: string | undefined): string {
  const t = Date.parse(at ?? "");
  if (!Number.isFinite(t)) return "";
  clockFormat ??= new Intl.DateTimeFormat("zh-CN", { hour: "2-digit", minute: "2-digit", hour12: false });
  return clockFormat.format(t);
}

/** A run of rows drawn (and skipped when off screen) as one block. */
export interface RowChunk {
  key: string;
  rows: TranscriptRow[];
  /** The position of its first item. */
  start: number;
}

/** Chunks hold about this many rows. */
const CHUNK_SPREAD = 32;
const HEAD = "\u0000head";

const bounds = new Map<string, boolean>();

/** Whether a row with this key begins a chunk (remembered: the same keys come every frame). */
function isBound(key: string): boolean {
  let bound = bounds.get(key);
  if (bound === undefined) {
    let h = 2166136261;
    for (let i = 0; i < key.length; i++) h = Math.imul(h ^ key.charCodeAt(i), 16777619);
    bound = (h >>> 0) % CHUNK_SPREAD === 0;
    if (bounds.size > 20_000) bounds.clear();
    bounds.set(key, bound);
  }
  return bound;
}

/**
 * Cuts the rows into chunks whose bounds depend only on the rows' own keys (a row whose key
 * hashes to a multiple of the spread begins a chunk), so that rows added at either end leave the
 * other chunks as they were: a streamed delta then redraws one chunk, not the whole transcript.
 */
function chunkFrom(rows: readonly TranscriptRow[], starts: readonly number[], firstKey: string | null): RowChunk[] {
  const chunks: RowChunk[] = [];
  rows.forEach((row, i) => {
    // The rows before the first bound form the head, keyed alike whatever comes in front of it.
    if (chunks.length === 0) chunks.push({ key: firstKey ?? (isBound(row.key) ? row.key : HEAD), rows: [row], start: starts[i] });
    else if (isBound(row.key)) chunks.push({ key: row.key, rows: [row], start: starts[i] });
    else chunks[chunks.length - 1].rows.push(row);
  });
  return chunks;
}

export interface ChunkState {
  items: readonly ConversationItem[];
  busy: boolean;
  turnStart: number;
  chunks: RowChunk[];
}

/**
 * The chunks of `items`, reusing those of the previous state up to the chunk before the first
 * changed item: a delta near the end costs a chunk or two, not the whole transcript. (The chunk
 * before is redone too, as a changed first item of a chunk may join the step group before it.)
 */
export function updateChunks(prev: ChunkState | null, items: readonly ConversationItem[], busy: boolean): ChunkState {
  const turnStart = lastUserIndex(items);
  const full = (): ChunkState => {
    const { rows, starts } = rowsFrom(items, busy, turnStart, 0);
    return { items, busy, turnStart, chunks: chunkFrom(rows, starts, null) };
  };
  if (!prev || prev.busy !== busy || prev.turnStart !== turnStart || prev.chunks.length === 0) return full();
  let changed = 0;
  const shared = Math.min(prev.items.length, items.length);
  while (changed < shared && prev.items[changed] === items[changed]) changed++;
  if (changed === items.length && items.length === prev.items.length) return { ...prev, items };
  let keep = prev.chunks.length;
  while (keep > 0 && prev.chunks[keep - 1].start >= changed) keep--;
  keep = Math.max(0, keep - 2); // the chunk holding the change and the one before it are redone
  if (keep === 0) return full();
  const from = prev.chunks[keep].start;
  const { rows, starts } = rowsFrom(items, busy, turnStart, from);
  return { items, busy, turnStart, chunks: [...prev.chunks.slice(0, keep), ...chunkFrom(rows, starts, prev.chunks[keep].key)] };
}

const sameRow = (a: TranscriptRow, b: TranscriptRow) =>
  a === b ||
  (a.kind === b.kind &&
    a.key === b.key &&
    a.live === b.live &&
    (a.kind === "item"
      ? a.item === (b as typeof a).item
      : a.items.length === (b as typeof a).items.length && a.items.every((item, i) => item === (b as typeof a).items[i])));

/** Whether two chunks draw the same (their rows hold the same item objects and live flags). */
export function sameChunk(a: RowChunk, b: RowChunk): boolean {
  // a chunk kept from the previous state is the same object: no need to look at its rows
  return a === b || (a.key === b.key && a.rows.length === b.rows.length && a.rows.every((row, i) => sameRow(row, b.rows[i])));
}
