import { Bell, Folder, Gauge, PanelsTopLeft, Plug, Server, Settings, Sparkles, type LucideIcon } from "lucide-react";

export interface NavItem {
  label: string;
  to: string;
  icon: LucideIcon;
  /** The alerts link carries the firing-alert badge. */
  badge?: boolean;
}

/** The frame's navigation, in order; the last ("设置") is pinned apart in the rail and not in the tab bar. */
export const NAV_ITEMS: readonly NavItem[] = [
  { label: "总控台", to: "/", icon: Gauge },
  { label: "项目", to: "/projects", icon: Folder },
  { label: "服务器", to: "/servers", icon: Server },
  { label: "看板", to: "/boards", icon: PanelsTopLeft },
  { label: "告警", to: "/alerts", icon: Bell, badge: true },
  { label: "Agent", to: "/agent", icon: Sparkles },
  { label: "外置 Agent", to: "/external-agent", icon: Plug },
  { label: "设置", to: "/settings", icon: Settings },
];

export const MAIN_ITEMS = NAV_ITEMS.slice(0, 7);
export const SETTINGS_ITEM = NAV_ITEMS[7];

/** The project id of a project page address ("/projects/abc" or "/projects/abc/alerts"). */
export function projectIdFromPath(pathname: string): string | null {
  const match = /^\/projects\/([^/]+)/.exec(pathname);
  if (!match) return null;
  try {
    return decodeURIComponent(match[1]);
  } catch {
    return match[1];
  }
}

/** Whether a navigation link counts as the current page: "/" only on itself, others on their subtree. */
export function isActiveLink(to: string, pathname: string): boolean {
  if (to === "/") return pathname === "/";
  return pathname === to || pathname.startsWith(to + "/");
}

/** The badge on the alerts link: the firing count on project pages, else the overview's open alerts. */
export function alertBadge(onProjectPage: boolean, firingCount: number | undefined, overview: unknown): number {
  if (onProjectPage) return firingCount ?? 0;
  const open = (overview as { kpi?: { openAlerts?: unknown } } | null | undefined)?.kpi?.openAlerts;
  return typeof open === "number" && Number.isFinite(open) ? open : 0;
}

export const isHealthPath = (pathname: string) => pathname === "/health" || pathname === "/health/";
export const isAgentPath = (pathname: string) => /\/agent\/?$/.test(pathname);
