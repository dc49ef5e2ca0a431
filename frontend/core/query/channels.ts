import { queryOptions, useQuery } from "@tanstack/react-query";
import { api } from "../api/request";
import type { ChannelsAnswer } from "./answers";

export const channelsKey = () => ["channels"] as const;

export function getChannels(): Promise<ChannelsAnswer> {
  return api.get<ChannelsAnswer>("/api/channels");
}

export function channelsQueryOptions() {
  return queryOptions({
    queryKey: channelsKey(),
    queryFn: () => getChannels(),
  });
}

export function useChannels() {
  return useQuery(channelsQueryOptions());
}
