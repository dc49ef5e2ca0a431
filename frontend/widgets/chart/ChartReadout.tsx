import { memo } from "react";
import { ChartTooltip } from "./ChartTooltip";
import type { HoverStore } from "./hover-store";
import type { UsedSeries } from "./prepare-series";
import { readoutPoint, readoutText, tooltipHeading, tooltipLeft, tooltipTop } from "./readout";
import type { Scale } from "./scale";
import { readoutSentence } from "./summary";
import { useHoverPick } from "./use-chart-hover";

interface Props {
  store: HoverStore;
  hoverKey: string;
  scale: Scale | null;
  used: UsedSeries[];
  width: number;
  valueOptions: { formatValue?: (v: number) => string; decimals?: number; unit?: string };
  tooltipTime?: (t: number) => string;
  asOf: boolean;
  bucketMinutes?: number;
}

/**
 * The tooltip of the hovered time and the live region that announces a time picked by the
 * arrow keys. Re-renders on every pick, without the chart around it.
 */
export const ChartReadout = memo(function ChartReadout(props: Props) {
  const { store, hoverKey, scale, used, width, valueOptions, tooltipTime, asOf, bucketMinutes } = props;
  const pick = useHoverPick(store, scale, used, hoverKey);
  let tooltip = null;
  let announcement = "";
  if (pick && scale) {
    const { t } = pick;
    const values = used.map((s) => readoutText(readoutPoint(s, t, { asOf, bucketMinutes }), valueOptions));
    const heading = tooltipHeading(t, { tooltipTime, bucketMinutes, now: Date.now() / 1000 });
    tooltip = (
      <ChartTooltip heading={heading} series={used} values={values} left={tooltipLeft(scale.x(t), width)} top={tooltipTop(used.length)} />
    );
    if (pick.byKey) announcement = readoutSentence(heading, used, values);
  }
  return (
    <>
      {tooltip}
      <div className="time-chart-live" role="status" aria-live="polite">
        {announcement}
      </div>
    </>
  );
});
