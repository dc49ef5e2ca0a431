import type { SessionEvent } from "./stream-events";
import type { ConversationItem } from "./types";

export type QueuedEvent = Exclude<SessionEvent, { type: "status" }>;

export interface MergeResult {
  items: ConversationItem[];
  /** A delta started beyond the text held: text is missing in between, so the session is read again. */
  gap: boolean;
}

const isHigh = (code: number) => code >= 0xd800 && code <= 0xdbff;
const isLow = (code: number) => code >= 0xdc00 && code <= 0xdfff;

/**
 * Where a delta at `offset` cuts the text held. Offsets count UTF-16 code units, as the page's
 * strings do; a cut between the two halves of a surrogate pair moves before the pair, so that the
 * delta replaces the character whole, unless the delta itself begins with the missing low half.
 */
function cutAt(existing: string, offset: number, delta: string): number {
  if (offset > 0 && offset < existing.length && isHigh(existing.charCodeAt(offset - 1)) && isLow(existing.charCodeAt(offset))) {
    return isLow(delta.charCodeAt(0)) ? offset : offset - 1;
  }
  return offset;
}

/**
 * Applies one batch of stream events to a copy of the items, in order. Only the items an event
 * changes are replaced (the others keep their object, so the transcript redraws only those); an
 * index from id to position is kept, and new items join it so later events of the batch find them.
 */
export function applyEvents(items: readonly ConversationItem[], events: readonly QueuedEvent[]): MergeResult {
  if (events.length === 0) return { items: items as ConversationItem[], gap: false };
  const next = items.slice();
  // id → position, filled from the end as far as lookups need: streamed events nearly always
  // address the newest items, so a batch costs the same however long the transcript is.
  const index = new Map<string, number>();
  let scanned = next.length;
  const find = (id: string): number | undefined => {
    const known = index.get(id);
    if (known !== undefined) return known;
    while (scanned > 0) {
      const at = --scanned;
      if (!index.has(next[at].id)) index.set(next[at].id, at);
      if (next[at].id === id) return at;
    }
    return undefined;
  };
  let gap = false;

  const put = (item: ConversationItem) => {
    const at = find(item.id);
    if (at === undefined) {
      index.set(item.id, next.length);
      next.push(item);
    } else {
      next[at] = item;
    }
  };

  for (const event of events) {
    const at = find(event.type === "item" ? event.item.id : event.id);
    const current = at === undefined ? undefined : next[at];
    if (event.type === "item") {
      put(event.item);
    } else if (event.type === "tool_progress") {
      if (current?.tool && current.tool.status === "running") put({ ...current, tool: { ...current.tool, result: event.text } });
    } else {
      const existing = current?.text ?? "";
      const offset = event.offset ?? existing.length;
      if (offset > existing.length) {
        gap = true;
        continue;
      }
      if (existing.length >= offset + event.text.length) continue; // a repeat of text already held
      const cut = cutAt(existing, offset, event.text);
      const base: ConversationItem = current ?? { id: event.id, role: event.role ?? "assistant", text: "", ...(event.at ? { at: event.at } : {}) };
      put({ ...base, streaming: true, text: existing.slice(0, cut) + event.text });
    }
  }
  return { items: next, gap };
}
