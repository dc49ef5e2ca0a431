import { memo, useId } from "react";
import type { LayoutArrow } from "./layout-types";

export interface MapWiresProps {
  arrows: readonly LayoutArrow[];
  width: number;
  height: number;
  /** Wall mode while highlighting: is this arrow between two related cards? */
  isLinked?: (arrow: LayoutArrow) => boolean;
}

/**
 * The arrows: one SVG layer under the cards, a dashed path per link with its label as tooltip.
 * Arrows between highlighted cards come last, so they lie on top, and end in the accent colour.
 */
export const MapWires = memo(function MapWires({ arrows, width, height, isLinked }: MapWiresProps) {
  const id = useId().replace(/:/g, "");
  const head = id + "h";
  const accent = id + "a";
  // Keyed by their place in the layout, so that a highlight moves a few paths to the end and
  // leaves every other one as it is.
  const numbered = arrows.map((arrow, i) => ({ arrow, i, on: isLinked?.(arrow) === true }));
  const wire = ({ arrow, i, on }: (typeof numbered)[number]) => (
    <path
      key={i}
      d={arrow.path}
      fill="none"
      stroke="currentColor"
      strokeWidth={1.6}
      strokeDasharray="5 4"
      markerEnd={`url(#${on ? accent : head})`}
      data-linked={on ? "" : undefined}
    >
      {arrow.edge.label ? <title>{arrow.edge.label}</title> : null}
    </path>
  );
  return (
    <svg className="topo-wires" width={width} height={height} aria-hidden>
      <defs>
        <marker id={head} markerUnits="userSpaceOnUse" markerWidth="6" markerHeight="8" refX="6" refY="4" orient="auto">
          <path d="M0 0L6 4L0 8Z" fill="currentColor" />
        </marker>
        <marker id={accent} markerUnits="userSpaceOnUse" markerWidth="7" markerHeight="8" refX="7" refY="4" orient="auto">
          <path d="M0 0L7 4L0 8Z" fill="var(--accent)" />
        </marker>
      </defs>
      {numbered.filter((w) => !w.on).map(wire)}
      {numbered.filter((w) => w.on).map(wire)}
    </svg>
  );
});
