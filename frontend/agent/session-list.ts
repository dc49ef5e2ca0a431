import type { SessionSummary } from "./types";

export const PAGE_SIZE = 12;
export const SEARCH_DELAY = 220;
/** Distance from the end of the list (px) at which the next page is read. */
export const LIST_END = 24;
export const UNTITLED = "新会话";

const time = (s: SessionSummary) => {
  const t = Date.parse(s.updatedAt ?? "");
  return Number.isFinite(t) ? t : -Infinity;
};

/** Newest activity first; entries without a readable time go last, in their given order. */
export function byActivity(sessions: readonly SessionSummary[]): SessionSummary[] {
  return sessions
    .map((s, i) => ({ s, i }))
    .sort((a, b) => time(b.s) - time(a.s) || a.i - b.i)
    .map(({ s }) => s);
}

/** A fresh first page in front, then every entry held before that the page does not name. */
export function mergeFirstPage(held: readonly SessionSummary[], page: readonly SessionSummary[]): SessionSummary[] {
  const sorted = byActivity(page);
  const ids = new Set(sorted.map((s) => s.id));
  return [...sorted, ...held.filter((s) => !ids.has(s.id))];
}

/** A next page behind the entries held, leaving out entries already held. */
export function appendPage(held: readonly SessionSummary[], page: readonly SessionSummary[]): SessionSummary[] {
  const ids = new Set(held.map((s) => s.id));
  return [...held, ...page.filter((s) => !ids.has(s.id))];
}

/**
 * The selected session's title once a list names it with one (the server titles a session from its
 * first prompt, and another device may rename it); else the title held, never blanked by the list.
 */
export function listedTitle(sessions: readonly SessionSummary[], selectedId: string | null, held: string): string {
  if (selectedId === null) return held;
  return sessions.find((s) => s.id === selectedId)?.title || held;
}

/** A full page means more may follow. */
export const pageIsFull = (size: number) => size >= PAGE_SIZE;

export const titleOf = (s: { title: string }) => s.title || UNTITLED;

/** The entries shown: the search results when there are some, else the held list filtered locally by title. */
export function shownSessions(held: readonly SessionSummary[], results: readonly SessionSummary[] | null, search: string): SessionSummary[] {
  if (results) return results.slice();
  const needle = search.trim().toLowerCase();
  if (!needle) return held.slice();
  return held.filter((s) => titleOf(s).toLowerCase().includes(needle));
}

export function emptyListText(search: string): string {
  return search.trim() ? "没有匹配的会话" : "还没有历史会话";
}

/** "3 轮对话" when the turns are known, else "5 条消息"; empty when neither is. */
export function sizeText(s: SessionSummary): string {
  if (s.turns !== undefined) return s.turns + " 轮对话";
  if (s.items !== undefined) return s.items + " 条消息";
  return "";
}
