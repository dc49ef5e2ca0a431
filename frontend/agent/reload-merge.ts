import type { ConversationItem } from "./types";

export interface ReloadMerge {
  items: ConversationItem[];
  /**
   * Set when none of the items shown is among the server's and no stream event arrived: the
   * shown items are older than the answer (a long disconnect), and the records between them are
   * read page by page before this id, the first of the server's items.
   */
  gapBefore: string | null;
}

/**
 * Merges a session read into the items shown. When stream events arrived during the read, the
 * live copy of an item wins, except that a longer server text replaces a shorter streaming text.
 */
export function mergeReload(current: readonly ConversationItem[], server: readonly ConversationItem[], eventsArrived: boolean): ReloadMerge {
  if (current.length === 0) return { items: server.slice(), gapBefore: null };
  const shown = new Map(current.map((item) => [item.id, item]));
  const mapped = server.map((item) => {
    const live = shown.get(item.id);
    if (!live || !eventsArrived) return item;
    if (live.streaming && item.text.length > live.text.length) return { ...live, text: item.text };
    return live;
  });
  const serverIds = new Set(server.map((item) => item.id));
  const first = current.findIndex((item) => serverIds.has(item.id));
  if (first >= 0) {
    return {
      items: [...current.slice(0, first), ...mapped, ...current.slice(first).filter((item) => !serverIds.has(item.id))],
      gapBefore: null,
    };
  }
  if (eventsArrived) return { items: [...mapped, ...current], gapBefore: null };
  return { items: [...current, ...mapped], gapBefore: mapped.length > 0 ? mapped[0].id : null };
}

/**
 * Puts a page of older records in front of the item `beforeId` (the start of a gap), leaving out
 * those already shown. `closed` tells whether the gap is closed: the page reached items shown
 * before the gap, or the server has nothing older, or the page brought nothing new.
 */
export function fillGap(
  items: readonly ConversationItem[],
  beforeId: string,
  page: readonly ConversationItem[],
  hasMore: boolean,
): { items: ConversationItem[]; closed: boolean } {
  const at = items.findIndex((item) => item.id === beforeId);
  if (at < 0) return { items: items.slice(), closed: true };
  const shown = new Set(items.map((item) => item.id));
  const fresh = page.filter((item) => !shown.has(item.id));
  const reached = page.some((item) => shown.has(item.id) && items.findIndex((i) => i.id === item.id) < at);
  return {
    items: [...items.slice(0, at), ...fresh, ...items.slice(at)],
    closed: reached || !hasMore || fresh.length === 0,
  };
}
