import type { QueryClient } from "@tanstack/react-query";

// The palette's one seam with the features: each adds a source of entries here, and the palette
// reads them without knowing any feature.

export interface PaletteEntry {
  /** Unique among all entries; kept in the recent list. */
  id: string;
  label: string;
  /** The heading the entry is listed under ("页面", "项目", "操作"…). */
  group: string;
  /** Other words that find it (tags, addresses), matched below the label. */
  keywords?: readonly string[];
  /** A route of the page to go to (ids already encoded), with the history state the page reads… */
  to?: string;
  state?: unknown;
  /** …and what to do first (or instead, without `to`). */
  run?: () => void;
}

export interface PaletteContext {
  client: QueryClient;
  connectionId: string;
  navigate: (to: string, options?: { state?: unknown; replace?: boolean }) => void;
}

export interface PaletteSource {
  id: string;
  /** Reads the palette needs that may not be in the cache yet; run once each time it opens. */
  load?: (ctx: PaletteContext) => Promise<unknown>;
  /** The entries from what is at hand (the query cache, storage): called on every keystroke's render, so no request here. */
  entries: (ctx: PaletteContext) => PaletteEntry[];
}

const sources: PaletteSource[] = [];

/** Adds a source (a second one with the same id replaces the first). */
export function registerPaletteSource(source: PaletteSource): void {
  const at = sources.findIndex((s) => s.id === source.id);
  if (at >= 0) sources[at] = source;
  else sources.push(source);
}

export function paletteSources(): readonly PaletteSource[] {
  return sources;
}

/** Every source's entries, in registration order; a source that throws on a strange answer is left out. */
export function collectEntries(ctx: PaletteContext, list: readonly PaletteSource[] = sources): PaletteEntry[] {
  const seen = new Set<string>();
  const out: PaletteEntry[] = [];
  for (const source of list) {
    let entries: PaletteEntry[] = [];
    try {
      entries = source.entries(ctx);
    } catch {
      entries = [];
    }
    for (const entry of entries) {
      if (typeof entry.label !== "string" || entry.label === "" || seen.has(entry.id)) continue;
      seen.add(entry.id);
      out.push(entry);
    }
  }
  return out;
}

const RECENT = 5;

/** The ids chosen last, newest first, from `raw` (stored text); anything unreadable counts as none. */
export function readRecent(raw: string | null): string[] {
  try {
    const list: unknown = JSON.parse(raw ?? "[]");
    return Array.isArray(list) ? list.filter((v): v is string => typeof v === "string").slice(0, RECENT) : [];
  } catch {
    return [];
  }
}

/** The recent list after choosing `id`. */
export function withRecent(recent: readonly string[], id: string): string[] {
  return [id, ...recent.filter((r) => r !== id)].slice(0, RECENT);
}

/** With an empty query: the recent entries first (newest first), then the rest in their order. */
export function recentFirst(entries: readonly PaletteEntry[], recent: readonly string[]): PaletteEntry[] {
  const byId = new Map(entries.map((e) => [e.id, e]));
  const first = recent.map((id) => byId.get(id)).filter((e): e is PaletteEntry => e !== undefined);
  const chosen = new Set(first.map((e) => e.id));
  return [...first, ...entries.filter((e) => !chosen.has(e.id))];
}
