import { queryOptions } from "@tanstack/react-query";
import { api } from "../../core/api";
import { isRecord } from "../../core/types/loose";
import { readKeysAnswer, type Scope } from "./keys";

const KEYS = "/api/external-agent/keys";
const keyPath = (id: string) => KEYS + "/" + encodeURIComponent(id);

export const externalKeysKey = (connectionId: string) => ["external-keys", connectionId] as const;

/** The key list: no retries, read every 30 s (expiry days and last use stay current) and on every visit. */
export function externalKeysQueryOptions(connectionId: string) {
  return queryOptions({
    queryKey: externalKeysKey(connectionId),
    queryFn: async ({ signal }) => readKeysAnswer(await api.get<unknown>(KEYS, signal)),
    retry: false,
    refetchInterval: 30_000,
    refetchOnMount: "always",
  });
}

export interface NewKey {
  name: string;
  scope: Scope;
  credentials: string[];
}

/** Creates a key; resolves to its id when the server names one. */
export async function createKey({ name, scope, credentials }: NewKey): Promise<string | null> {
  const answer = await api.post<unknown>(KEYS, { name: name.trim(), scope, credentials });
  return isRecord(answer) && typeof answer.id === "string" && answer.id !== "" ? answer.id : null;
}

/**
 * The key in clear. It is handed to the caller only, never to the query cache: the page keeps it
 * in memory for as long as it is shown.
 */
export async function revealKey(id: string): Promise<string> {
  const answer = await api.post<unknown>(keyPath(id) + "/reveal", {});
  const token = isRecord(answer) ? answer.token : undefined;
  if (typeof token !== "string" || token === "") throw new Error("未获取到密钥");
  return token;
}

export const revokeKey = (id: string) => api.delete<unknown>(keyPath(id));

/** The API schema for a scope, read with the connection's own key (not on the demo). */
export function schemaQueryOptions(root: string, scope: Scope, enabled: boolean) {
  return queryOptions({
    queryKey: ["agent-schema", root, scope],
    queryFn: ({ signal }) => api.get<unknown>("/api/external-agent/schema?scope=" + scope, signal),
    retry: false,
    enabled,
  });
}
