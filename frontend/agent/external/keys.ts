import { RequestError } from "../../core/api";
import { textOf, timeMs } from "../../core/format";
import { isRecord } from "../../core/types/loose";

export type Scope = "panel" | "ops";

export const SCOPE_LABELS: Record<Scope, string> = { panel: "面板编辑", ops: "服务器运维" };

/** One key as listed, its fields checked; the key itself is never part of a listing. */
export interface AgentKey {
  id: string;
  name: string;
  scope: Scope;
  /** Expiry in milliseconds since 1970, or null when the server sent none readable. */
  expiresMs: number | null;
  /** Last use in milliseconds, or null when never used (or unreadable). */
  lastUsedMs: number | null;
  credentials: string[];
}

export interface SavedCredential {
  id: string;
  name: string;
}

export interface KeysAnswer {
  /** Oldest first, as the server lists them. */
  keys: AgentKey[];
  credentials: SavedCredential[];
}

export const NO_API = "服务端尚未支持外置 Agent";

const DAY_MS = 86_400_000;

function ids(value: unknown): string[] {
  return Array.isArray(value) ? value.filter((id): id is string => typeof id === "string" && id !== "") : [];
}

function readKey(value: unknown): AgentKey | null {
  if (!isRecord(value) || typeof value.id !== "string" || value.id === "") return null;
  return {
    id: value.id,
    name: textOf(value.name),
    // Anything but "ops" is read as the narrower scope.
    scope: value.scope === "ops" ? "ops" : "panel",
    expiresMs: timeMs(value.expiresAt),
    lastUsedMs: timeMs(value.lastUsed),
    credentials: ids(value.credentials),
  };
}

function readCredential(value: unknown): SavedCredential | null {
  if (!isRecord(value) || typeof value.id !== "string" || value.id === "") return null;
  return { id: value.id, name: textOf(value.name) || value.id };
}

function present<T extends { id: string }>(items: (T | null)[]): T[] {
  const seen = new Set<string>();
  return items.filter((item): item is T => item !== null && !seen.has(item.id) && Boolean(seen.add(item.id)));
}

/** The keys answer, checked; one without a `keys` list is a server without the external API. */
export function readKeysAnswer(answer: unknown): KeysAnswer {
  const keys = isRecord(answer) ? answer.keys : undefined;
  if (!Array.isArray(keys)) throw new RequestError(NO_API, 404);
  const credentials = isRecord(answer) && Array.isArray(answer.credentials) ? answer.credentials : [];
  return { keys: present(keys.map(readKey)), credentials: present(credentials.map(readCredential)) };
}

/** Newest first: the server lists keys in creation order. */
export const newestFirst = (keys: readonly AgentKey[]): AgentKey[] => [...keys].reverse();

/** The stored choice when that key is still listed, else the newest key, else none. */
export function chosenKey(ordered: readonly AgentKey[], stored: string | null): AgentKey | null {
  return ordered.find((key) => key.id === stored) ?? ordered[0] ?? null;
}

/** Whole days until expiry, rounded up and at least 1 (a key listed is still valid). */
export function daysLeft(expiresMs: number, nowMs: number): number {
  return Math.max(1, Math.ceil((expiresMs - nowMs) / DAY_MS));
}

/** The rail's small line: "面板编辑 · 3 天后到期", without the days when the expiry is unknown. */
export function keyLine(key: AgentKey, nowMs: number): string {
  const label = SCOPE_LABELS[key.scope];
  return key.expiresMs === null ? label : `${label} · ${daysLeft(key.expiresMs, nowMs)} 天后到期`;
}

/** The expiry as a local date and time in Chinese form, "2027/02/02 09:05". */
export function expiryDate(ms: number, timeZone?: string): string {
  return new Date(ms).toLocaleString("zh-CN", {
    year: "numeric",
    month: "2-digit",
    day: "2-digit",
    hour: "2-digit",
    minute: "2-digit",
    hour12: false,
    timeZone,
  });
}

/** "已授权读取 · " and the names of the granted credentials still saved; null without grants. */
export function grantsLine(key: AgentKey, credentials: readonly SavedCredential[]): string | null {
  if (key.credentials.length === 0) return null;
  const names = key.credentials.flatMap((id) => credentials.find((c) => c.id === id)?.name ?? []);
  return "已授权读取 · " + (names.length > 0 ? names.join("、") : "原凭据已失效");
}
