import { queryOptions, useQuery } from "@tanstack/react-query";
import { api } from "../api/request";
import type { AgentStatusAnswer } from "./answers";

export const agentStatusKey = () => ["agent-status"] as const;

export function getAgentStatus(): Promise<AgentStatusAnswer> {
  return api.get<AgentStatusAnswer>("/api/agent/status");
}

export function agentStatusQueryOptions(poll = false) {
  return queryOptions({
    queryKey: agentStatusKey(),
    queryFn: () => getAgentStatus(),
    refetchInterval: poll ? 2_000 : false,
  });
}

/** The Agent's status; `poll` re-reads it every 2 s (while a reply is running, for instance). */
export function useAgentStatus({ poll = false }: { poll?: boolean } = {}) {
  return useQuery(agentStatusQueryOptions(poll));
}
