import type { InvalidateOptions, QueryClient } from "@tanstack/react-query";
import { queryClient } from "./query-client";

/**
 * Marks every cached read whose key begins with one of the family names as stale; reads that a
 * visible view uses are fetched again at once. Views call it after each change they make.
 */
export function refresh(families: string | readonly string[], client: QueryClient = queryClient): Promise<void> {
  const names = typeof families === "string" ? [families] : families;
  return invalidateKeys(
    client,
    names.map((name) => [name]),
  );
}

/** Marks every cached read stale (the top bar's refresh button). */
export function refreshAll(client: QueryClient = queryClient): Promise<void> {
  return client.invalidateQueries();
}

export async function invalidateKeys(client: QueryClient, keys: readonly (readonly unknown[])[], options?: InvalidateOptions): Promise<void> {
  await Promise.all(keys.map((queryKey) => client.invalidateQueries({ queryKey }, options)));
}
