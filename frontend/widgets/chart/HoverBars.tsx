import { memo, useSyncExternalStore } from "react";
import type { BarDrawing } from "./drawing";
import { countedPick, type PickStore } from "./hover-store";
import type { UsedSeries } from "./prepare-series";
import { pointIndexAt } from "./readout";
import type { Scale } from "./scale";

interface Props {
  store: PickStore;
  hoverKey: string;
  scale: Scale;
  used: UsedSeries[];
  bars: BarDrawing[];
}

// While a time is hovered every bar drops to opacity 0.5; the bars at that time are drawn
// again on top at 0.88, which over the dimmed copy makes the 0.94 of an undimmed bar.
const HOVERED_BAR_OVERLAY = 0.88;

/** The bars at the hovered time, drawn again on top of the dimmed ones. */
export const HoverBars = memo(function HoverBars({ store, hoverKey, scale, used, bars }: Props) {
  const pick = countedPick(useSyncExternalStore(store.subscribe, store.get), scale, used, hoverKey);
  if (!pick) return null;
  return (
    <g pointerEvents="none">
      {bars.map((b) => {
        const i = pointIndexAt(b.series.points, pick.t);
        if (i < 0) return null;
        const r = b.rects[i];
        return <rect key={"b" + b.series.index} x={r.x} y={r.y} width={r.w} height={r.h} opacity={HOVERED_BAR_OVERLAY} style={{ fill: b.series.color }} />;
      })}
    </g>
  );
});
