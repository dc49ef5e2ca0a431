import { memo, useCallback, useRef } from "react";
import { countedPick, type HoverPick, type PickStore } from "./hover-store";
import { marksShape, marksView, type MarksView } from "./hover-view";
import type { UsedSeries } from "./prepare-series";
import type { ReadoutOptions } from "./readout";
import type { Scale } from "./scale";
import { useTransientPick } from "./use-transient-pick";

interface Props {
  store: PickStore;
  hoverKey: string;
  scale: Scale;
  used: UsedSeries[];
  /** The line and area series, which get a read-out dot. */
  lines: UsedSeries[];
  readout: ReadoutOptions;
}

/**
 * The cursor line and the read-out dots, each a small drawing over the chart that a pointer move
 * shifts by a transform: the chart's own drawing is neither laid out nor re-rendered. The
 * transform goes on a box around each drawing, which restyles for less than the drawing itself.
 */
export const HoverMarks = memo(function HoverMarks({ store, hoverKey, scale, used, lines, readout }: Props) {
  const layerRef = useRef<HTMLDivElement>(null);
  const view = useCallback(
    (pick: HoverPick | null) => {
      const counted = countedPick(pick, scale, used, hoverKey);
      return counted ? marksView(counted.t, lines, scale, readout) : null;
    },
    [scale, used, hoverKey, lines, readout],
  );
  const shown = useTransientPick(store, view, marksShape, paintMarks(layerRef));
  if (!shown) return null;
  return (
    <div ref={layerRef} aria-hidden="true">
      <div className="time-chart-mark">
        <svg width={1} height={1} focusable="false">
          <line className="time-chart-cursor" x1={0} x2={0} y1={scale.top} y2={scale.top + scale.plotHeight} />
        </svg>
      </div>
      {lines.map((s, i) =>
        shown.dots[i] ? (
          <div key={s.index} className="time-chart-mark">
            <svg width={1} height={1} focusable="false">
              <circle className="time-chart-ring" cx={0} cy={0} r={4} strokeWidth={2} style={{ fill: s.color }} />
            </svg>
          </div>
        ) : null,
      )}
    </div>
  );
});

const paintMarks = (layerRef: { current: HTMLDivElement | null }) => (v: MarksView | null) => {
  const layer = layerRef.current;
  if (!v || !layer) return;
  // The cursor, then one drawing per dot that is there.
  const marks = layer.children as HTMLCollectionOf<HTMLElement>;
  marks[0].style.transform = `translate(${v.x}px,0)`;
  let k = 1;
  for (const d of v.dots) if (d) marks[k++].style.transform = `translate(${d.x}px,${d.y}px)`;
};
