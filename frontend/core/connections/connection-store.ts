import { forgetAnswers } from "../api/unchanged-answers";
import { queryClient } from "../query/query-client";
import { ACTIVE_KEY, CONNECTIONS_KEY, DEMO_ID, demoConnection, type Connection } from "./connection";

/** Window event the application root listens for to re-read the active connection. */
export const CONNECTION_EVENT = "tv-connection";

export type Navigate = (path: string, options: { replace: boolean }) => void;

function storage(): Storage | null {
  try {
    return globalThis.localStorage ?? null;
  } catch {
    return null; // storage blocked by the page's settings
  }
}

function isRecord(value: unknown): value is Connection {
  if (typeof value !== "object" || value === null) return false;
  const r = value as Record<string, unknown>;
  return typeof r.id === "string" && typeof r.url === "string" && typeof r.token === "string";
}

function storedList(): Connection[] {
  let parsed: unknown;
  try {
    parsed = JSON.parse(storage()?.getItem(CONNECTIONS_KEY) ?? "null");
  } catch {
    return [];
  }
  // A damaged entry must not hide the intact ones, nor break every reader of the list.
  return Array.isArray(parsed) ? parsed.filter(isRecord) : [];
}

function isExpired(connection: Connection, nowMs: number): boolean {
  return typeof connection.expiresAt === "number" && connection.expiresAt * 1000 <= nowMs;
}

/** The saved servers in the order of saving, without those whose web token has expired. */
export function readConnections(nowMs = Date.now()): Connection[] {
  return storedList().filter((c) => !isExpired(c, nowMs));
}

/** The demo, a saved (and unexpired) server, or null. */
export function activeConnection(nowMs = Date.now()): Connection | null {
  let id: string | null = null;
  try {
    id = storage()?.getItem(ACTIVE_KEY) ?? null;
  } catch {
    id = null;
  }
  if (id === null) return null;
  if (id === DEMO_ID) return { ...demoConnection };
  return readConnections(nowMs).find((c) => c.id === id) ?? null;
}

export function setActive(id: string | null): void {
  const s = storage();
  if (!s) return;
  if (id === null) s.removeItem(ACTIVE_KEY);
  else s.setItem(ACTIVE_KEY, id);
}

const ID_ALPHABET = "abcdefghijklmnopqrstuvwxyz0123456789";

function randomId(): string {
  let id = "";
  const bytes = new Uint8Array(16);
  while (id.length < 8) {
    crypto.getRandomValues(bytes);
    for (const b of bytes) {
      // 252 = 7 × 36: dropping the top bytes keeps every character equally likely.
      if (b < 252 && id.length < 8) id += ID_ALPHABET[b % 36];
    }
  }
  return id;
}

function writeList(list: Connection[]): void {
  storage()?.setItem(CONNECTIONS_KEY, JSON.stringify(list));
}

/**
 * Saves a server. A record with exactly the same url keeps its id and is moved to the end, so
 * saving an address again replaces its name and token without changing which connection is active.
 */
export function saveConnection(name: string, url: string, token: string, expiresAt?: number): Connection {
  const list = storedList();
  const id = list.find((c) => c.url === url)?.id ?? randomId();
  const saved: Connection = { id, name, url, token, kind: "server" };
  if (expiresAt !== undefined) saved.expiresAt = expiresAt;
  writeList([...list.filter((c) => c.id !== id), saved]);
  return saved;
}

/**
 * Forgets a saved server. Removing the active one leaves it as a switch to none does: its cached
 * reads are dropped and the root is told, so no page of that server can show again.
 */
export function removeConnection(id: string, client = queryClient): void {
  writeList(storedList().filter((c) => c.id !== id));
  // Nothing read from a removed server stays in memory.
  forgetAnswers(id);
  let active: string | null = null;
  try {
    active = storage()?.getItem(ACTIVE_KEY) ?? null;
  } catch {
    active = null;
  }
  if (active !== id) return;
  setActive(null);
  client.clear();
  forgetAnswers();
  window.dispatchEvent(new Event(CONNECTION_EVENT));
}

/**
 * Makes another connection active (null: none) and starts the page afresh for it: nothing cached
 * for one server may show for another.
 */
export function switchTo(id: string | null, navigate: Navigate, client = queryClient): void {
  setActive(id);
  client.clear();
  forgetAnswers();
  window.dispatchEvent(new Event(CONNECTION_EVENT));
  navigate(id === null ? "/connect" : "/", { replace: true });
}
