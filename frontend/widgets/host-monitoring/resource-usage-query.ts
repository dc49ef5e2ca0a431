import { queryOptions, useQuery } from "@tanstack/react-query";
import { api } from "../../core/api";

export const resourceUsageKey = (projectId: string, resourceId: string, period: string, detail: unknown) =>
  ["resource-usage", projectId, resourceId, period, detail ?? null] as const;

/**
 * A resource's vendor-side usage. An empty period lets the server choose. Vendor queries are slow
 * and rate-limited: no retry, nothing kept once no view shows it, asked afresh whenever shown.
 */
export function resourceUsageQueryOptions(projectId: string, resourceId: string, period: string, detail: unknown) {
  return queryOptions({
    queryKey: resourceUsageKey(projectId, resourceId, period, detail),
    queryFn: ({ signal }) =>
      api.get<unknown>(
        `/api/projects/${encodeURIComponent(projectId)}/resources/${encodeURIComponent(resourceId)}/usage?range=${encodeURIComponent(period)}`,
        signal,
      ),
    retry: false,
    gcTime: 0,
    refetchOnMount: "always",
    refetchInterval: 300_000,
  });
}

export function useResourceUsage(projectId: string, resourceId: string, period: string, detail: unknown) {
  return useQuery(resourceUsageQueryOptions(projectId, resourceId, period, detail));
}
