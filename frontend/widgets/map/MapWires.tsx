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
  const linked = isLinked ? arrows.filter(isLinked) : [];
  const onTop = new Set(linked);
  const plain = onTop.size > 0 ? arrows.filter((a) => !onTop.has(a)) : arrows;
  const wire = (arrow: LayoutArrow, i: number, on: boolean) => (
    <path
      key={(on ? "l" : "p") + i}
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
      {plain.map((a, i) => wire(a, i, false))}
      {linked.map((a, i) => wire(a, i, true))}
    </svg>
  );
});
