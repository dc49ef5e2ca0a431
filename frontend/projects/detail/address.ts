import { checkRange, type RangeKey } from "../../core/query/range";

// Where the project page keeps its state: the tab in the path, the range in the query string.

export const TAB_IDS = ["board", "resources", "collectors", "tasks", "alerts", "delivery", "memory", "agent"] as const;
export type TabId = (typeof TAB_IDS)[number];

/** The tab of a route parameter: absent means the board; an unknown id stays as it is (it shows no content). */
export function tabOf(param: string | undefined): string {
  return param === undefined || param === "" ? "board" : param;
}

export function isTab(value: string): value is TabId {
  return (TAB_IDS as readonly string[]).includes(value);
}

/** The address of a tab, keeping the current query string ("?range=7d"). */
export function tabAddress(id: string, tab: string, search: string): string {
  const base = "/projects/" + encodeURIComponent(id);
  return (tab === "board" ? base : base + "/" + encodeURIComponent(tab)) + search;
}

/** The query string with a new range: 24 h is the default and leaves `range` out. */
export function rangeSearch(search: string, range: RangeKey): string {
  const params = new URLSearchParams(search);
  if (checkRange(range) === "24h") params.delete("range");
  else params.set("range", range);
  const text = params.toString();
  return text === "" ? "" : "?" + text;
}
