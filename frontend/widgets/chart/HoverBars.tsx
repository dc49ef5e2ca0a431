import { memo, useCallback, useRef } from "react";
import type { BarDrawing } from "./drawing";
import { countedPick, type HoverPick, type PickStore } from "./hover-store";
import type { Rect } from "./paths";
import type { UsedSeries } from "./prepare-series";
import { pointIndexAt } from "./readout";
import type { Scale } from "./scale";
import { useTransientPick } from "./use-transient-pick";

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

/** The rectangle of each bar series at the picked time; null for a series without a bar there. */
type BarsView = (Rect | null)[] | null;

const barsShape = (v: BarsView) => (v ? "on:" + v.map((r) => (r ? "o" : "-")).join("") : "");

/**
 * The bars at the hovered time, drawn again on top of the dimmed ones. Each is a unit square in a
 * small drawing over the chart that a pointer move places and sizes by a transform: nothing is
 * laid out and the chart's own drawing is not touched. Only a change of which series have a bar
 * there re-renders.
 */
export const HoverBars = memo(function HoverBars({ store, hoverKey, scale, used, bars }: Props) {
  const layerRef = useRef<HTMLDivElement>(null);
  const view = useCallback(
    (pick: HoverPick | null): BarsView => {
      const counted = countedPick(pick, scale, used, hoverKey);
      if (!counted) return null;
      return bars.map((b) => {
        const i = pointIndexAt(b.series.points, counted.t);
        return i < 0 ? null : b.rects[i];
      });
    },
    [scale, used, hoverKey, bars],
  );
  const shown = useTransientPick(store, view, barsShape, paintBars(layerRef));
  if (!shown) return null;
  return (
    <div ref={layerRef} aria-hidden="true">
      {bars.map((b, k) =>
        shown[k] ? (
          <div key={"b" + b.series.index} className="time-chart-mark time-chart-hover-bar">
            <svg width={1} height={1} focusable="false">
              <rect width={1} height={1} opacity={HOVERED_BAR_OVERLAY} style={{ fill: b.series.color }} />
            </svg>
          </div>
        ) : null,
      )}
    </div>
  );
});

const paintBars = (layerRef: { current: HTMLDivElement | null }) => (v: BarsView) => {
  const layer = layerRef.current;
  if (!v || !layer) return;
  let k = 0;
  for (const r of v) if (r) (layer.children[k++] as HTMLElement).style.transform = `translate(${r.x}px,${r.y}px) scale(${r.w},${r.h})`;
};
