import type { ConversationItem } from "../types";
import { readJsonObject } from "./read-json";

export interface Container {
  name: string;
  state: string;
  status: string;
  image: string;
  ports: string;
}

const SCAN_TOOLS = new Set(["tv_server_discover", "tv_docker_scan"]);
const text = (value: unknown) => (typeof value === "string" ? value : "");

function readContainers(result: string): Container[] | null {
  const list = readJsonObject(result)?.containers;
  if (!Array.isArray(list)) return null;
  const rows: Container[] = [];
  for (const entry of list) {
    if (typeof entry !== "object" || entry === null) return null;
    const { name, state, status, image, ports } = entry as Record<string, unknown>;
    if (typeof name !== "string" || typeof state !== "string") return null;
    rows.push({ name, state, status: text(status), image: text(image), ports: text(ports) });
  }
  return rows;
}

/**
 * The containers of the group's latest readable scan: the items are walked from the last to the
 * first and the first scan whose every container has a text name and state gives the rows.
 * Results that are not such JSON (a running scan's progress, say) are passed over.
 */
export function findContainers(items: readonly ConversationItem[]): Container[] | null {
  for (let i = items.length - 1; i >= 0; i--) {
    const tool = items[i].tool;
    if (!tool || !SCAN_TOOLS.has(tool.name)) continue;
    const rows = readContainers(tool.result);
    if (rows) return rows;
  }
  return null;
}

const ABNORMAL = /unhealthy|restarting|dead/i;

export const isAbnormal = (c: Container) => ABNORMAL.test(c.state + " " + c.status);

export type ContainerFilter = "all" | "running" | "abnormal" | "exited";

export const FILTERS: readonly { key: ContainerFilter; label: string }[] = [
  { key: "all", label: "全部" },
  { key: "running", label: "运行" },
  { key: "abnormal", label: "异常" },
  { key: "exited", label: "退出" },
];

const MATCHES: Record<ContainerFilter, (c: Container) => boolean> = {
  all: () => true,
  running: (c) => c.state === "running",
  abnormal: isAbnormal,
  exited: (c) => c.state === "exited",
};

export function filterCounts(rows: readonly Container[]): Record<ContainerFilter, number> {
  const counts = { all: 0, running: 0, abnormal: 0, exited: 0 };
  for (const row of rows) for (const { key } of FILTERS) if (MATCHES[key](row)) counts[key]++;
  return counts;
}

/** More containers than this bring the search field. */
export const SEARCH_FROM = 7;
/** Rows shown before the list is unfolded. */
export const FOLDED_ROWS = 4;

/** The rows a filter and a search keep, abnormal ones first, otherwise in their given order. */
export function visibleContainers(rows: readonly Container[], filter: ContainerFilter, query: string): Container[] {
  const q = rows.length >= SEARCH_FROM ? query.trim().toLowerCase() : "";
  const kept = rows.filter((c) => MATCHES[filter](c) && (!q || c.name.toLowerCase().includes(q)));
  return [...kept.filter(isAbnormal), ...kept.filter((c) => !isAbnormal(c))];
}

/** The state word of a row and whether it reads as trouble. */
export function stateWord(c: Container): { word: string; tone: "down" | "ok" | "" } {
  if (isAbnormal(c)) return { word: "异常", tone: "down" };
  if (c.state === "running") return { word: "运行中", tone: "ok" };
  if (c.state === "exited") return { word: "已退出", tone: "" };
  return { word: c.state, tone: "" };
}
