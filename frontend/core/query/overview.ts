import { queryOptions, useQuery } from "@tanstack/react-query";
import { api } from "../api/request";
import type { OverviewAnswer } from "./answers";

export const overviewKey = () => ["overview"] as const;

export function getOverview(signal?: AbortSignal): Promise<OverviewAnswer> {
  return api.get<OverviewAnswer>("/api/overview", signal);
}

export function overviewQueryOptions() {
  return queryOptions({
    queryKey: overviewKey(),
    queryFn: ({ signal }) => getOverview(signal),
    refetchInterval: 60_000,
  });
}

export function useOverview({ enabled = true }: { enabled?: boolean } = {}) {
  return useQuery({ ...overviewQueryOptions(), enabled });
}
