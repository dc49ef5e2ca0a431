import { queryOptions, useQuery } from "@tanstack/react-query";
import { api } from "../../core/api";

export const monitorHistoryKey = (id: string, range: string) => ["monitor-history", id, range] as const;

export function monitorHistoryQueryOptions(id: string, range: string) {
  return queryOptions({
    queryKey: monitorHistoryKey(id, range),
    queryFn: ({ signal }) => api.get<unknown>(`/api/collectors/${encodeURIComponent(id)}/history?range=${encodeURIComponent(range)}`, signal),
    refetchInterval: 60_000,
    enabled: id !== "",
    // Another range of the same collector stands in while it loads, so the switches stay put.
    placeholderData: (previous, previousQuery) => (previousQuery?.queryKey[1] === id ? previous : undefined),
  });
}

/** A health collector's readings, history series and collection log (unchecked). */
export function useMonitorHistory(id: string, range: string) {
  return useQuery(monitorHistoryQueryOptions(id, range));
}
