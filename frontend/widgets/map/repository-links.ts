import { queryOptions, useQuery } from "@tanstack/react-query";
import { api } from "../../core/api";
import type { RepositoryLink } from "../../core/types/repository";

export const repositoryLinksKey = () => ["repository-links"] as const;

export function getRepositoryLinks(): Promise<RepositoryLink[]> {
  return api.get<RepositoryLink[]>("/api/repository-links");
}

/** Shared by every map on the page; a failure leaves the cards without Git buttons. */
export function repositoryLinksQueryOptions(enabled: boolean) {
  return queryOptions({
    queryKey: repositoryLinksKey(),
    queryFn: getRepositoryLinks,
    retry: false,
    refetchInterval: 60_000,
    enabled,
  });
}

/** The repository links, none while loading, after a failure or when `enabled` is false. */
export function useRepositoryLinks(enabled: boolean): RepositoryLink[] {
  const { data } = useQuery(repositoryLinksQueryOptions(enabled));
  return Array.isArray(data) ? data : [];
}
