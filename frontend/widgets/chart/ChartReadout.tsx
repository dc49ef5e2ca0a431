import { memo, useCallback, useRef } from "react";
import { countedPick, type HoverPick, type PickStore } from "./hover-store";
import { tooltipShape, tooltipView, type TooltipContext, type TooltipView } from "./hover-view";
import type { UsedSeries } from "./prepare-series";
import type { Scale } from "./scale";
import { useTransientPick } from "./use-transient-pick";

interface Props extends Omit<TooltipContext, "scale" | "used"> {
  store: PickStore;
  hoverKey: string;
  scale: Scale | null;
  used: UsedSeries[];
}

/**
 * The tooltip of the hovered time and the live region that announces a time picked by the
 * arrow keys. A pointer move writes the new texts and position into the tooltip without a render.
 */
export const ChartReadout = memo(function ChartReadout({ store, hoverKey, scale, used, width, valueOptions, tooltipTime, readout }: Props) {
  const boxRef = useRef<HTMLDivElement>(null);
  const view = useCallback(
    (pick: HoverPick | null) => {
      const counted = countedPick(pick, scale, used, hoverKey);
      return counted && scale ? tooltipView(counted.t, counted.byKey, { used, scale, width, valueOptions, tooltipTime, readout }) : null;
    },
    [scale, used, hoverKey, width, valueOptions, tooltipTime, readout],
  );
  const shown = useTransientPick(store, view, tooltipShape, paintTooltip(boxRef));
  return (
    <>
      {shown ? (
        <div ref={boxRef} className="time-chart-tooltip" style={{ top: shown.top }}>
          <div className="time-chart-tooltip-time" />
          {used.map((s, i) => (
            <div key={s.index} className="time-chart-row">
              <i className="time-chart-swatch" style={{ background: s.color }} aria-hidden="true" />
              <span className="time-chart-row-label">{s.label}</span>
              <span className="time-chart-row-value">
                <span />
                {shown.values[i].unit ? <span className="time-chart-unit"> {shown.values[i].unit}</span> : null}
              </span>
            </div>
          ))}
        </div>
      ) : null}
      <div className="time-chart-live" role="status" aria-live="polite">
        {shown?.announcement}
      </div>
    </>
  );
});

// Moved by a transform rather than by `left`: a move then lays out nothing but the new texts.
const paintTooltip = (boxRef: { current: HTMLDivElement | null }) => (v: TooltipView | null) => {
  const box = boxRef.current;
  if (!v || !box) return;
  box.style.transform = `translateX(${v.left}px) translateX(-50%)`;
  // The heading, then one row per series whose last child holds the value's text in its first.
  const rows = box.children;
  setText(rows[0], v.heading);
  for (let i = 0; i < v.values.length; i++) setText(rows[i + 1]?.lastElementChild?.firstElementChild ?? null, v.values[i].value);
};

// Once the element holds its text node, a new text changes that node's data: the node stays, so
// nothing but the text is styled and laid out again.
function setText(el: Element | null, text: string) {
  if (!el) return;
  const node = el.firstChild;
  if (node !== null && node === el.lastChild && node.nodeType === Node.TEXT_NODE) {
    if ((node as Text).data !== text) (node as Text).data = text;
  } else if (el.textContent !== text) el.textContent = text;
}
