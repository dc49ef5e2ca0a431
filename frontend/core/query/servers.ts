import { queryOptions, useQuery } from "@tanstack/react-query";
import { api } from "../api/request";
import type { ServersAnswer } from "./answers";

export const serversKey = () => ["servers"] as const;

export function getServers(): Promise<ServersAnswer> {
  return api.get<ServersAnswer>("/api/servers");
}

export function serversQueryOptions() {
  return queryOptions({
    queryKey: serversKey(),
    queryFn: () => getServers(),
    refetchInterval: 60_000,
  });
}

export function useServers() {
  return useQuery(serversQueryOptions());
}
