import type { CSSProperties } from "react";
import { finite, record, text } from "./read";

// How a widget sits on the board: its size class, its own column spans and body height.

export type PanelSize = "sm" | "md" | "lg" | "xl";

export interface WidgetViewSettings {
  /** Trimmed display code that replaces the body. */
  code?: string;
  /** Body height in px. */
  height?: number;
  /** Desktop span, 1 to 12. */
  columns?: number;
  /** Phone span, 1 to 2. */
  mobileColumns?: number;
}

const whole = (value: unknown, min: number, max: number) => {
  const n = finite(value);
  // A span outside the grid would add implicit columns and break the board's rows.
  return n === undefined ? undefined : Math.min(max, Math.max(min, Math.round(n)));
};

/** The `config.view` keys the frame and the body read, each only when usable. */
export function viewSettings(config: unknown): WidgetViewSettings {
  const view = record(record(config).view);
  const code = text(view.code)?.trim();
  const height = finite(view.height);
  return {
    code: code || undefined,
    height: height !== undefined && height > 0 ? height : undefined,
    columns: whole(view.columns, 1, 12),
    mobileColumns: whole(view.mobileColumns, 1, 2),
  };
}

export function panelSize(size: unknown): PanelSize {
  return size === "sm" || size === "lg" || size === "xl" ? size : "md";
}

export interface PanelLayout {
  className: string;
  style: CSSProperties;
}

export function panelLayout(size: unknown, view: WidgetViewSettings, menuOpen: boolean): PanelLayout {
  const classes = ["panel", "widget", `w-${panelSize(size)}`];
  const style: Record<string, string | number> = {};
  if (view.columns !== undefined) {
    classes.push("view-cols");
    style["--cols"] = view.columns;
    if (view.columns > 9) style["--remaining"] = 12;
  }
  if (view.mobileColumns !== undefined) {
    classes.push("view-mobile");
    style["--mobile-span"] = view.mobileColumns;
  }
  if (view.height !== undefined) {
    classes.push("view-height");
    style["--widget-height"] = `${view.height}px`;
  }
  if (menuOpen) classes.push("menu-open");
  return { className: classes.join(" "), style: style as CSSProperties };
}

export type MenuKey = "customise" | "ranking" | "pin" | "resize" | "delete";

export interface MenuItem {
  key: MenuKey;
  label: string;
  danger?: boolean;
}

export interface MenuOffers {
  customise: boolean;
  edit: boolean;
  pin: boolean;
  resize: boolean;
  remove: boolean;
}

/** The widget menu's items in order; none for a widget without an id. */
export function menuItems(id: unknown, pinned: boolean, view: WidgetViewSettings, offers: MenuOffers): MenuItem[] {
  if (!text(id)) return [];
  const items: (MenuItem | false)[] = [
    offers.customise && { key: "customise", label: "自定义组件" },
    offers.edit && { key: "ranking", label: "编辑排行列表" },
    offers.pin && { key: "pin", label: pinned ? "取消首页置顶" : "置顶到首页" },
    offers.resize && view.columns === undefined && { key: "resize", label: "切换宽度" },
    offers.remove && { key: "delete", label: "删除组件", danger: true },
  ];
  return items.filter((item): item is MenuItem => item !== false);
}
