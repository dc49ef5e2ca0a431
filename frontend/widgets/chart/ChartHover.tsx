import type { SeriesPaths } from "./drawing";
import { pointIndexAt } from "./readout";
import type { Scale } from "./scale";
import type { ChartPoint } from "./types";

interface Props {
  t: number;
  scale: Scale;
  paths: SeriesPaths;
  /** Read-out point of each used series, by series index. */
  readouts: (ChartPoint | undefined)[];
}

// While a time is hovered every bar drops to opacity 0.5; the bars at that time are drawn
// again on top at 0.88, which over the dimmed copy makes the 0.94 of an undimmed bar.
const HOVERED_BAR_OVERLAY = 0.88;

/** The hover layer: cursor line, read-out dots and the bars at the hovered time. */
export function ChartHover({ t, scale, paths, readouts }: Props) {
  const x = scale.x(t);
  return (
    <g pointerEvents="none">
      {paths.bars.map((b) => {
        const i = pointIndexAt(b.series.points, t);
        if (i < 0) return null;
        const r = b.rects[i];
        return (
          <rect
            key={"b" + b.series.index}
            x={r.x}
            y={r.y}
            width={r.w}
            height={r.h}
            opacity={HOVERED_BAR_OVERLAY}
            style={{ fill: b.series.color }}
          />
        );
      })}
      <line className="time-chart-cursor" x1={x} x2={x} y1={scale.top} y2={scale.top + scale.plotHeight} />
      {paths.lines.map((l) => {
        const p = readouts[l.series.index];
        if (!p) return null;
        return (
          <circle
            key={"d" + l.series.index}
            className="time-chart-ring"
            cx={scale.x(p.t)}
            cy={scale.y(p.v)}
            r={4}
            strokeWidth={2}
            style={{ fill: l.series.color }}
          />
        );
      })}
    </g>
  );
}
