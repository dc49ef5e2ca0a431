import { memo, useId } from "react";
import type { LayoutArrow } from "./layout-types";

/** The arrows: one SVG layer under the cards, a dashed path per link with its label as tooltip. */
export const MapWires = memo(function MapWires({ arrows, width, height }: { arrows: readonly LayoutArrow[]; width: number; height: number }) {
  const head = useId().replace(/:/g, "");
  return (
    <svg className="topo-wires" width={width} height={height} aria-hidden>
      <defs>
        <marker id={head} markerUnits="userSpaceOnUse" markerWidth="6" markerHeight="8" refX="6" refY="4" orient="auto">
          <path d="M0 0L6 4L0 8Z" fill="currentColor" />
        </marker>
      </defs>
      {arrows.map((arrow, i) => (
        <path key={i} d={arrow.path} fill="none" stroke="currentColor" strokeWidth={1.6} strokeDasharray="5 4" markerEnd={`url(#${head})`}>
          {arrow.edge.label ? <title>{arrow.edge.label}</title> : null}
        </path>
      ))}
    </svg>
  );
});
