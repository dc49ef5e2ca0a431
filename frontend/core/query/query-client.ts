import { QueryClient, replaceEqualDeep, type DefaultOptions } from "@tanstack/react-query";
import { markSameSource, sameSource } from "../api/unchanged-answers";

/**
 * The cache's structural sharing, with a shortcut: data read from the very same bytes as the data
 * held is the same, so a poll of unchanged data is not compared field by field (a large overview
 * takes hundreds of milliseconds to compare).
 */
export function shareData(held: unknown, next: unknown): unknown {
  if (sameSource(held, next)) return held;
  const shared = replaceEqualDeep(held, next);
  markSameSource(shared, next);
  return shared;
}

export const queryDefaults: DefaultOptions = {
  queries: {
    staleTime: 10_000,
    retry: 1,
    retryDelay: 1_000,
    refetchOnWindowFocus: true,
    refetchOnReconnect: true,
    gcTime: 5 * 60_000,
    structuralSharing: shareData,
  },
};

export function createQueryClient(): QueryClient {
  return new QueryClient({ defaultOptions: queryDefaults });
}

/** The page's one cache; switching connection clears it whole. */
export const queryClient = createQueryClient();
