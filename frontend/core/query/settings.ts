import { queryOptions, useQuery } from "@tanstack/react-query";
import { api } from "../api/request";
import type { SettingsAnswer } from "./answers";

export const settingsKey = () => ["settings"] as const;

export function getSettings(): Promise<SettingsAnswer> {
  return api.get<SettingsAnswer>("/api/settings");
}

export function settingsQueryOptions() {
  return queryOptions({
    queryKey: settingsKey(),
    queryFn: () => getSettings(),
  });
}

export function useSettings() {
  return useQuery(settingsQueryOptions());
}
