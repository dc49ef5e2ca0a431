import { api } from "../core/api";
import type { PaletteEntry, PaletteSource } from "../core/palette/registry";
import { isRecord } from "../core/types/loose";
import { listPath } from "./agent-api";
import { lastSessionKey } from "./drafts";

// The Agent's palette entries: "新会话" and the recent global sessions by title.

const SESSIONS_KEY = ["palette", "agent-sessions"] as const;

/** The sessions of a list answer as entries; sessions without an id are left out, untitled ones named. */
export function sessionEntries(answer: unknown, connectionId: string, storage: Pick<Storage, "setItem"> | null): PaletteEntry[] {
  const list = isRecord(answer) && Array.isArray(answer.sessions) ? answer.sessions : [];
  return list.filter(isRecord).flatMap((s): PaletteEntry[] => {
    if (typeof s.id !== "string" || s.id === "") return [];
    const id = s.id;
    const title = typeof s.title === "string" && s.title.trim() !== "" ? s.title : "未命名会话";
    return [
      {
        id: "session:" + id,
        label: title,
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
      },
    ];
  });
}

export const agentPaletteSource: PaletteSource = {
  id: "agent",
  load: ({ client }) => client.fetchQuery({ queryKey: SESSIONS_KEY, queryFn: () => api.get(listPath("")), staleTime: 30_000 }),
  entries: ({ client, connectionId }) => [
    { id: "action:new-session", label: "新会话", group: "操作", keywords: ["agent", "chat"], to: "/agent", state: { palette: "new-session" } },
    ...sessionEntries(client.getQueryData(SESSIONS_KEY), connectionId, typeof sessionStorage === "undefined" ? null : sessionStorage),
  ],
};
