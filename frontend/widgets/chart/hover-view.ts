import type { UsedSeries } from "./prepare-series";
import { readoutPoint, readoutText, tooltipHeading, tooltipLeft, tooltipTop, type ReadoutOptions, type ValueText } from "./readout";
import type { Scale } from "./scale";
import { readoutSentence } from "./summary";

// What the read-out shows for a hovered time, as plain values: the components render the
// elements of a view once and write later views of the same shape straight into them.

export interface TooltipContext {
  used: readonly UsedSeries[];
  scale: Scale;
  width: number;
  valueOptions: { formatValue?: (v: number) => string; decimals?: number; unit?: string };
  tooltipTime?: (t: number) => string;
  readout: ReadoutOptions;
}

export interface TooltipView {
  heading: string;
  values: ValueText[];
  /** Where the box's centre stands, and its top. */
  left: number;
  top: number;
  /** Announced when the arrow keys picked the time, else empty. */
  announcement: string;
}

export function tooltipView(t: number, byKey: boolean, ctx: TooltipContext): TooltipView {
  const { used, scale, readout } = ctx;
  const values = used.map((s) => readoutText(readoutPoint(s, t, readout), ctx.valueOptions));
  const heading = tooltipHeading(t, { tooltipTime: ctx.tooltipTime, bucketMinutes: readout.bucketMinutes, now: Date.now() / 1000 });
  return {
    heading,
    values,
    left: tooltipLeft(scale.x(t), ctx.width),
    top: tooltipTop(used.length),
    announcement: byKey ? readoutSentence(heading, used, values) : "",
  };
}

/** What needs new elements: which values carry a unit, the top, and what is announced. */
export function tooltipShape(v: TooltipView | null): string {
  return v ? `${v.values.map((x) => (x.unit ? "u" : "-")).join("")}|${v.top}|${v.announcement}` : "";
}

export interface MarksView {
  /** x of the cursor line. */
  x: number;
  /** Centre of each line series' read-out dot, none when it has no read-out point. */
  dots: ({ x: number; y: number } | null)[];
}

export function marksView(t: number, lines: readonly UsedSeries[], scale: Scale, readout: ReadoutOptions): MarksView {
  return {
    x: scale.x(t),
    dots: lines.map((s) => {
      const p = readoutPoint(s, t, readout);
      return p ? { x: scale.x(p.t), y: scale.y(p.v) } : null;
    }),
  };
}

/** Which dots there are. */
export function marksShape(v: MarksView | null): string {
  return v ? "on:" + v.dots.map((d) => (d ? "o" : "-")).join("") : "";
}
