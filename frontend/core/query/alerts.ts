import { queryOptions, useQuery } from "@tanstack/react-query";
import { api } from "../api/request";
import type { AlertsAnswer } from "./answers";

export const alertsKey = (status: string) => ["alerts", status] as const;

/** Alerts of one status ("" for every status). */
export function getAlerts(status: string): Promise<AlertsAnswer> {
  return api.get<AlertsAnswer>("/api/alerts?status=" + encodeURIComponent(status));
}

export function alertsQueryOptions(status: string) {
  return queryOptions({
    queryKey: alertsKey(status),
    queryFn: () => getAlerts(status),
  });
}

export function useAlerts(status = "") {
  return useQuery(alertsQueryOptions(status));
}
