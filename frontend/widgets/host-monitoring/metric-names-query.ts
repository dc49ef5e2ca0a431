import { queryOptions, useQuery } from "@tanstack/react-query";
import { api } from "../../core/api";

export const metricNamesKey = (projectId: string) => ["metrics", projectId] as const;

/** The metric names the project has collected; anything but a list of names counts as none. */
export function metricNamesQueryOptions(projectId: string) {
  return queryOptions({
    queryKey: metricNamesKey(projectId),
    queryFn: async ({ signal }) => {
      const answer = await api.get<unknown>(`/api/metrics?project=${encodeURIComponent(projectId)}`, signal);
      return Array.isArray(answer) ? answer.filter((n): n is string => typeof n === "string" && n !== "") : [];
    },
  });
}

export function useMetricNames(projectId: string) {
  return useQuery(metricNamesQueryOptions(projectId));
}
