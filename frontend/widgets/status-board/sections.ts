import type { StatusCard, StatusView } from "./answer";
import type { BoardDesign } from "./design";

export const SECTION_KEYS = ["metrics", "tasks", "services", "servers", "architecture", "charts"] as const;
export type SectionKey = (typeof SECTION_KEYS)[number];

export const SECTION_TITLES: Readonly<Record<SectionKey, string>> = {
  metrics: "核心指标",
  tasks: "业务任务",
  services: "服务可用性",
  servers: "服务器状态",
  architecture: "项目架构",
  charts: "监控趋势",
};

const isKey = (key: string): key is SectionKey => (SECTION_KEYS as readonly string[]).includes(key);

/** The design's order followed by the default order, each section once; unknown keys are dropped. */
export function sectionOrder(order: readonly string[]): SectionKey[] {
  return [...new Set([...order.filter(isKey), ...SECTION_KEYS])];
}

export const numberCards = (cards: readonly StatusCard[]) => cards.filter((c) => c.type !== "chart");
export const trendCards = (cards: readonly StatusCard[]) => cards.filter((c) => c.type === "chart");

function hasContent(key: SectionKey, view: StatusView): boolean {
  switch (key) {
    case "metrics":
      return numberCards(view.cards).length > 0;
    case "tasks":
      return view.tasks;
    case "services":
      return view.services.length > 0;
    case "servers":
      return view.servers.length > 0;
    case "architecture":
      return view.graph !== null;
    case "charts":
      return trendCards(view.cards).length > 0;
  }
}

/** The sections with content, in the board's order. */
export const shownSections = (view: StatusView): SectionKey[] => sectionOrder(view.design.order).filter((key) => hasContent(key, view));

export const sectionTitle = (design: BoardDesign, key: SectionKey): string => design.sections[key]?.title ?? SECTION_TITLES[key];

/** Columns of the number grid: the metrics section's setting, else one per card, at most 5. */
export const metricsColumns = (design: BoardDesign, cards: number): number => design.sections.metrics?.columns ?? Math.min(5, Math.max(1, cards));

/** Columns of the trend grid and whether they were set. */
export function chartColumns(design: BoardDesign): { columns: number; set: boolean } {
  const set = design.sections.charts?.columns;
  return set ? { columns: set, set: true } : { columns: 2, set: false };
}

/** A card's span: its style's span (1 when absent), never more than the grid's columns. */
export const cardSpan = (span: number | undefined, columns: number): number => Math.min(span ?? 1, columns);

/** Without a column setting, a lone last trend card in an odd position spans the whole row. */
export const spansRow = (index: number, count: number, columnsSet: boolean): boolean => !columnsSet && count % 2 === 1 && index === count - 1;

/** A card's colour: its style's, else the series colour of its place in its group. */
export const cardColour = (color: string | undefined, index: number): string => color ?? `var(--s${(index % 4) + 1})`;
