import type { DemoItem, DemoSession } from "./session-types";

// The session list and the paged reads of one session, as the server answers them.

const int = (value: string | undefined, fallback: number): number => {
  const n = value === undefined || value === "" ? NaN : Number(value);
  return Number.isInteger(n) && n > 0 ? n : fallback;
};

const activity = (s: DemoSession) => s.updatedAt || s.createdAt;

export function summary(s: DemoSession) {
  return {
    id: s.id,
    projectId: s.projectId,
    title: s.title,
    createdAt: s.createdAt,
    updatedAt: s.updatedAt,
    items: s.items.length,
    turns: s.items.filter((i) => i.role === "user").length,
  };
}

/** GET /api/agent/sessions: filtered by title and scope, newest first, a page after `before`. */
export function listSessions(sessions: readonly DemoSession[], query: Record<string, string>) {
  const q = (query.q ?? "").toLowerCase();
  const project = query.project ?? "";
  let list = sessions
    .filter((s) => query.all === "1" || s.projectId === project)
    .filter((s) => s.title.toLowerCase().includes(q))
    .sort((a, b) => (activity(a) < activity(b) ? 1 : activity(a) > activity(b) ? -1 : 0));
  if (query.before) {
    const at = list.findIndex((s) => s.id === query.before);
    list = at < 0 ? [] : list.slice(at + 1);
  }
  return list.slice(0, int(query.limit, 12)).map(summary);
}

/**
 * GET /api/agent/sessions/{id}: the items up to `before` (else the end), either the last `limit`
 * of them (a limit without turns) or walking back until `turns` user items are in (one more while
 * busy and reading the end, so the running turn does not push out a finished one).
 */
export function readSession(s: DemoSession, query: Record<string, string>) {
  let end = s.items.length;
  if (query.before !== undefined) {
    end = s.items.findIndex((i) => i.id === query.before);
    if (end < 0) throw new Error("更早的记录已不在保留范围内");
  }
  let start: number;
  if (query.limit !== undefined && query.turns === undefined) {
    start = Math.max(0, end - int(query.limit, 12));
  } else {
    const turns = int(query.turns, 6) + (s.busy && query.before === undefined ? 1 : 0);
    start = end;
    let seen = 0;
    while (start > 0 && seen < turns) {
      start--;
      if (s.items[start].role === "user") seen++;
    }
  }
  const page: DemoItem[] = s.items.slice(start, end);
  const record = { id: s.id, projectId: s.projectId, title: s.title, busy: s.busy, createdAt: s.createdAt, updatedAt: s.updatedAt, items: page };
  return { session: record, busy: s.busy, hasMore: start > 0 };
}
