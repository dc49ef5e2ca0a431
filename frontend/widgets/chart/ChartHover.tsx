import { memo } from "react";
import type { SeriesPaths } from "./drawing";
import type { HoverStore } from "./hover-store";
import type { UsedSeries } from "./prepare-series";
import { pointIndexAt, readoutPoint, type ReadoutOptions } from "./readout";
import type { Scale } from "./scale";
import { useHoverPick } from "./use-chart-hover";

interface Props {
  store: HoverStore;
  hoverKey: string;
  scale: Scale;
  paths: SeriesPaths;
  used: UsedSeries[];
  asOf: boolean;
  bucketMinutes?: number;
}

// While a time is hovered every bar drops to opacity 0.5; the bars at that time are drawn
// again on top at 0.88, which over the dimmed copy makes the 0.94 of an undimmed bar.
const HOVERED_BAR_OVERLAY = 0.88;

/**
 * The hover layer: cursor line, read-out dots and the bars at the hovered time. It alone
 * re-renders on a pointer move; the series and axes below it stay as they are.
 */
export const ChartHover = memo(function ChartHover({ store, hoverKey, scale, paths, used, asOf, bucketMinutes }: Props) {
  const pick = useHoverPick(store, scale, used, hoverKey);
  if (!pick) return null;
  const { t } = pick;
  const x = scale.x(t);
  const opts: ReadoutOptions = { asOf, bucketMinutes };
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
        const p = readoutPoint(l.series, t, opts);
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
});
