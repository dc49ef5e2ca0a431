import { queryOptions, useQuery } from "@tanstack/react-query";
import { api } from "../../core/api";

/** Points asked of the CPU history: one per 5 minutes over a day. */
export const CPU_HISTORY_POINTS = 288;

export const cpuHistoryKey = (projectId: string, collectorId: string, metric: string, range: string) =>
  ["cpu-history", projectId, collectorId, metric, range] as const;

export function cpuHistoryQueryOptions(projectId: string, collectorId: string, metric: string, range: string) {
  const query = new URLSearchParams({ project: projectId, metric, range, points: String(CPU_HISTORY_POINTS) });
  return queryOptions({
    queryKey: cpuHistoryKey(projectId, collectorId, metric, range),
    queryFn: ({ signal }) => api.get<unknown>(`/api/metrics?${query}`, signal),
    refetchInterval: 60_000,
  });
}

/** A host's CPU readings over a range (an array of points, unchecked). */
export function useCpuHistory(projectId: string, collectorId: string, metric: string, range: string) {
  return useQuery(cpuHistoryQueryOptions(projectId, collectorId, metric, range));
}
