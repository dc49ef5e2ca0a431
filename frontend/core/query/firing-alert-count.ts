import { queryOptions, useQuery } from "@tanstack/react-query";
import { api } from "../api/request";

export const firingAlertCountKey = () => ["alerts", "firing", "count"] as const;

/** A list answer counts its entries; otherwise the answer's `count`. */
export function countOf(answer: unknown): number {
  if (Array.isArray(answer)) return answer.length;
  const count = typeof answer === "object" && answer !== null ? (answer as { count?: unknown }).count : undefined;
  return typeof count === "number" && Number.isFinite(count) ? count : 0;
}

export async function getFiringAlertCount(signal?: AbortSignal): Promise<number> {
  return countOf(await api.get("/api/alerts?status=firing&count=1", signal));
}

export function firingAlertCountQueryOptions() {
  return queryOptions({
    queryKey: firingAlertCountKey(),
    queryFn: ({ signal }) => getFiringAlertCount(signal),
    refetchInterval: 60_000,
  });
}

export function useFiringAlertCount(enabled: boolean) {
  return useQuery({ ...firingAlertCountQueryOptions(), enabled });
}
