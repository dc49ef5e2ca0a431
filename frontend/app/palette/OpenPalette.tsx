import { useQueryClient } from "@tanstack/react-query";
import { useEffect, useMemo, useState } from "react";
import { useNavigate } from "react-router-dom";
import { agentPaletteSource } from "../../agent/palette-entries";
import { CommandPalette } from "../../core/palette/CommandPalette";
import {
  collectEntries,
  paletteSources,
  readRecent,
  registerPaletteSource,
  withRecent,
  type PaletteContext,
  type PaletteEntry,
} from "../../core/palette/registry";
import { projectsPaletteSource } from "../../projects/list/palette-entries";
import { serversPaletteSource } from "../../projects/servers/palette-entries";
import { boardsPaletteSource } from "../../widgets/boards/palette-entries";
import { pagesPaletteSource } from "./page-entries";

// The palette as the frame opens it: the features' sources registered, the lists not yet read
// fetched once on opening, the entries rebuilt when the cache changes (never per keystroke).

for (const source of [pagesPaletteSource, projectsPaletteSource, serversPaletteSource, boardsPaletteSource, agentPaletteSource]) registerPaletteSource(source);

const recentKey = (connectionId: string) => "tv.palette.recent." + connectionId;

function storedRecent(connectionId: string): string[] {
  try {
    return readRecent(localStorage.getItem(recentKey(connectionId)));
  } catch {
    return [];
  }
}

export default function OpenPalette({ connectionId, onClose }: { connectionId: string; onClose: (restoreFocus: boolean) => void }) {
  const client = useQueryClient();
  const navigate = useNavigate();
  const [version, setVersion] = useState(0);
  const ctx = useMemo<PaletteContext>(() => ({ client, connectionId, navigate: (to, options) => navigate(to, options) }), [client, connectionId, navigate]);

  useEffect(() => {
    // A failed read leaves its entries out; the others still show.
    for (const source of paletteSources()) void source.load?.(ctx).catch(() => undefined);
    // A poll that brings back the same answer keeps its data object (structural sharing): only a
    // changed answer rebuilds the entries, and with them the ranking index.
    const cache = client.getQueryCache();
    const seen = new Map(cache.getAll().map((q) => [q.queryHash, q.state.data]));
    return cache.subscribe((event) => {
      if (event.type !== "updated" || event.action.type !== "success") return;
      const { queryHash, state } = event.query;
      if (seen.has(queryHash) && seen.get(queryHash) === state.data) return;
      seen.set(queryHash, state.data);
      setVersion((v) => v + 1);
    });
  }, [client, ctx]);

  // eslint-disable-next-line react-hooks/exhaustive-deps
  const entries = useMemo(() => collectEntries(ctx), [ctx, version]);
  const [recent] = useState(() => storedRecent(connectionId));

  const choose = (entry: PaletteEntry) => {
    try {
      localStorage.setItem(recentKey(connectionId), JSON.stringify(withRecent(recent, entry.id)));
    } catch {
      // refused storage: nothing is remembered
    }
    onClose(false);
    entry.run?.();
    if (entry.to) navigate(entry.to, { state: entry.state });
  };
  return <CommandPalette entries={entries} recent={recent} onChoose={choose} onClose={() => onClose(true)} />;
}
