import { QueryClient, type DefaultOptions } from "@tanstack/react-query";

export const queryDefaults: DefaultOptions = {
  queries: {
    staleTime: 10_000,
    retry: 1,
    retryDelay: 1_000,
    refetchOnWindowFocus: true,
    refetchOnReconnect: true,
    gcTime: 5 * 60_000,
  },
};

export function createQueryClient(): QueryClient {
  return new QueryClient({ defaultOptions: queryDefaults });
}

/** The page's one cache; switching connection clears it whole. */
export const queryClient = createQueryClient();
