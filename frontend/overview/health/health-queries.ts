import { queryOptions } from "@tanstack/react-query";
import { api, request } from "../../core/api";
import { isRecord } from "../../core/types/loose";

// The wall's reads: no retry, no refetch on focus, always stale, so that every tick of its own
// clock really fetches. Every key begins with "health", which is what the clock refreshes.

export const HEALTH = "health";

const wallRead = { retry: false, refetchOnWindowFocus: false, staleTime: 0 } as const;

export const healthOverviewQuery = () =>
  queryOptions({ ...wallRead, queryKey: [HEALTH, "overview"], queryFn: ({ signal }) => api.get<unknown>("/api/overview", signal) });

export const healthServersQuery = () =>
  queryOptions({ ...wallRead, queryKey: [HEALTH, "servers"], queryFn: ({ signal }) => api.get<unknown>("/api/servers", signal) });

export const healthTopologyQuery = (project: string) =>
  queryOptions({
    ...wallRead,
    queryKey: [HEALTH, "topology", project],
    queryFn: ({ signal }) => api.get<unknown>(`/api/projects/${encodeURIComponent(project)}/topology`, signal),
  });

/**
 * A server's live answer: POST …/live, used when it is live data of this very server; otherwise,
 * and after any failure but a cancellation, the server detail read.
 */
export async function readLive(id: string, signal?: AbortSignal): Promise<unknown> {
  const path = `/api/servers/${encodeURIComponent(id)}`;
  try {
    const answer = await request("POST", path + "/live", {}, signal);
    if (isRecord(answer) && answer.live !== undefined && isRecord(answer.server) && answer.server.id === id) return answer;
  } catch (err) {
    if (signal?.aborted) throw err;
  }
  return api.get<unknown>(path, signal);
}

export const healthLiveQuery = (server: string) =>
  queryOptions({ ...wallRead, queryKey: [HEALTH, "live", server], queryFn: ({ signal }) => readLive(server, signal) });

export const healthTrafficBoardQuery = (enabled: boolean) =>
  queryOptions({
    ...wallRead,
    enabled,
    queryKey: [HEALTH, "traffic"],
    queryFn: ({ signal }) => api.get<unknown>("/api/boards/overview?range=24h", signal),
  });

export const healthMetricQuery = (project: string, metric: string) =>
  queryOptions({
    ...wallRead,
    queryKey: [HEALTH, "traffic", project, metric],
    queryFn: ({ signal }) =>
      api.get<unknown>(`/api/metrics?project=${encodeURIComponent(project)}&metric=${encodeURIComponent(metric)}&range=24h&points=86400`, signal),
  });
