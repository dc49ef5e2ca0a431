import { useQuery } from "@tanstack/react-query";
import { api } from "../../core/api";
import type { RangeKey } from "../../core/format";
import { widgetDataFrom } from "./usage-range";

export const usageKey = (widgetId: string, range: RangeKey) => ["overview", "usage", widgetId, range] as const;

/** The usage widget's data for another range than its own, read from the overview board. */
export function getUsage(widgetId: string, range: RangeKey, signal?: AbortSignal): Promise<unknown> {
  return api.get<unknown>(`/api/boards/overview?range=${encodeURIComponent(range)}`, signal).then((answer) => widgetDataFrom(answer, widgetId));
}

export interface UsageRead {
  data: unknown;
  loading: boolean;
  error: Error | null;
  retry: () => void;
}

/**
 * The data the board shows for a range: the widget's own range is the data that came with the
 * overview (no request); any other range is its own read, refetched only while it is selected.
 */
export function useUsageData(widgetId: string, ownData: unknown, own: RangeKey, range: RangeKey): UsageRead {
  const other = range !== own;
  const query = useQuery({
    queryKey: usageKey(widgetId, range),
    queryFn: ({ signal }) => getUsage(widgetId, range, signal),
    enabled: other,
    refetchInterval: other ? 60_000 : false,
  });
  if (!other) return { data: ownData, loading: false, error: null, retry: () => undefined };
  return {
    data: query.data,
    loading: query.isPending && query.fetchStatus !== "idle",
    // A failed background refetch keeps the data that is showing; the board shows both.
    error: query.error,
    retry: () => void query.refetch(),
  };
}
