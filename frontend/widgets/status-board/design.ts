import { finite } from "../../core/format";
import { isRecord, type Loose } from "../../core/types/loose";
import type { ChartKind } from "../chart";

/** How one card is drawn on the public board (all optional). */
export interface CardStyle {
  title?: string;
  color?: string;
  span?: number;
  code?: string;
  height?: number;
  kind?: ChartKind;
}

export interface SectionStyle {
  title?: string;
  columns?: number;
  color?: string;
}

/** A board's design as the public page uses it: every value checked, anything else left out. */
export interface BoardDesign {
  code: string;
  cards: Record<string, CardStyle>;
  sections: Record<string, SectionStyle>;
  order: string[];
  width?: number;
  gap?: number;
  radius?: number;
  accent?: string;
  background?: string;
  darkBackground?: string;
}

const HEX = /^#(?:[0-9a-f]{3,4}|[0-9a-f]{6}|[0-9a-f]{8})$/i;
// A colour function holds no parenthesis of its own, so no url() or other call can hide in it.
const FUNCTION = /^(?:rgba?|hsla?|hwb|lab|lch|oklab|oklch)\([-+0-9a-z.%,\s/]*\)$/i;
const NAMED = /^[a-z]{3,24}$/i;
const VARIABLE = /^var\(--[a-z0-9-]{1,40}\)$/i;

/**
 * A colour from outside input, or undefined. Only colour forms pass: anything else (a url(),
 * an image, a gradient) would make every visitor's browser fetch or draw what the value names.
 */
export function colourOf(value: unknown): string | undefined {
  if (typeof value !== "string") return undefined;
  const v = value.trim();
  if (v.length > 80) return undefined;
  return HEX.test(v) || FUNCTION.test(v) || NAMED.test(v) || VARIABLE.test(v) ? v : undefined;
}

const positive = (value: unknown): number | undefined => {
  const n = finite(value);
  return n !== null && n > 0 ? n : undefined;
};
const nonNegative = (value: unknown): number | undefined => {
  const n = finite(value);
  return n !== null && n >= 0 ? n : undefined;
};
const count = (value: unknown): number | undefined => {
  const n = positive(value);
  return n === undefined ? undefined : Math.max(1, Math.floor(n));
};
const text = (value: unknown): string | undefined => (typeof value === "string" && value !== "" ? value : undefined);

const KINDS: readonly string[] = ["line", "area", "bar"];

export function cardStyleOf(value: unknown): CardStyle {
  if (!isRecord(value)) return {};
  const style: CardStyle = {};
  const title = text(value.title);
  if (title) style.title = title;
  const color = colourOf(value.color);
  if (color) style.color = color;
  const span = count(value.span);
  if (span) style.span = span;
  if (typeof value.code === "string" && value.code.trim() !== "") style.code = value.code;
  const height = positive(value.height);
  if (height) style.height = height;
  if (typeof value.kind === "string" && KINDS.includes(value.kind)) style.kind = value.kind as ChartKind;
  return style;
}

function sectionStyleOf(value: Loose): SectionStyle {
  const style: SectionStyle = {};
  const title = text(value.title);
  if (title) style.title = title;
  const columns = count(value.columns);
  if (columns) style.columns = columns;
  const color = colourOf(value.color);
  if (color) style.color = color;
  return style;
}

function recordOf<T>(value: unknown, read: (entry: Loose) => T): Record<string, T> {
  const out: Record<string, T> = {};
  if (!isRecord(value)) return out;
  for (const [key, entry] of Object.entries(value)) if (isRecord(entry)) out[key] = read(entry);
  return out;
}

export function designOf(value: unknown): BoardDesign {
  const d = isRecord(value) ? value : {};
  const design: BoardDesign = {
    code: typeof d.code === "string" ? d.code.trim() : "",
    cards: recordOf(d.cards, cardStyleOf),
    sections: recordOf(d.sections, sectionStyleOf),
    order: Array.isArray(d.order) ? d.order.filter((k): k is string => typeof k === "string") : [],
  };
  const width = positive(d.width);
  if (width) design.width = width;
  const gap = nonNegative(d.gap);
  if (gap !== undefined) design.gap = gap;
  const radius = nonNegative(d.radius);
  if (radius !== undefined) design.radius = radius;
  for (const key of ["accent", "background", "darkBackground"] as const) {
    const colour = colourOf(d[key]);
    if (colour) design[key] = colour;
  }
  return design;
}
