import { queryOptions, useQuery } from "@tanstack/react-query";
import { api } from "../../core/api";

/** A project's collected metric names (query family "metrics"); anything but a list of names counts as none. */
export function metricNamesOptions(projectId: string) {
  return queryOptions({
    queryKey: ["metrics", projectId] as const,
    queryFn: async ({ signal }) => {
      const answer = await api.get<unknown>(`/api/metrics?project=${encodeURIComponent(projectId)}`, signal);
      return Array.isArray(answer) ? answer.filter((n): n is string => typeof n === "string" && n !== "") : [];
    },
    enabled: projectId !== "",
  });
}

export const useMetricNames = (projectId: string) => useQuery(metricNamesOptions(projectId));
