import { api } from "../core/api";
import type { PaletteEntry, PaletteSource } from "../core/palette/registry";
import { isRecord } from "../core/types/loose";
import { listPath } from "./agent-api";
import { lastSessionKey } from "./drafts";
import { readSummaries } from "./types";

// The Agent's palette entries: "新会话" and the recent global sessions by title.

const SESSIONS_KEY = ["palette", "agent-sessions"] as const;

/** The sessions of a list answer as entries; sessions without an id are left out, untitled ones named. */
export function sessionEntries(answer: unknown, connectionId: string, storage: Pick<Storage, "setItem"> | null): PaletteEntry[] {
  const sessions = isRecord(answer) ? readSummaries(answer.sessions).sessions : [];
  return sessions.map(({ id, title }) => ({
    id: "session:" + id,
    label: title.trim() !== "" ? title : "未命名会话",
    group: "Agent 会话",
    to: "/agent",
    state: { palette: "session:" + id },
    run: () => {
      // The conversation opens the session it remembers for its scope.
      try {
        storage?.setItem(lastSessionKey(connectionId, ""), id);
      } catch {
        // refused storage: the conversation opens its newest session instead
      }
    },
  }));
}

export const agentPaletteSource: PaletteSource = {
  id: "agent",
  load: ({ client }) => client.fetchQuery({ queryKey: SESSIONS_KEY, queryFn: () => api.get(listPath("")), staleTime: 30_000 }),
  entries: ({ client, connectionId }) => [
    { id: "action:new-session", label: "新会话", group: "操作", keywords: ["agent", "chat"], to: "/agent", state: { palette: "new-session" } },
    ...sessionEntries(client.getQueryData(SESSIONS_KEY), connectionId, typeof sessionStorage === "undefined" ? null : sessionStorage),
  ],
};
