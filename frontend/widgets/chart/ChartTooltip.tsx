import type { UsedSeries } from "./prepare-series";
import type { ValueText } from "./readout";

interface Props {
  heading: string;
  series: UsedSeries[];
  values: ValueText[];
  left: number;
  top: number;
}

// Moved by a transform rather than by `left`: a move then lays nothing out but the new texts.
export function ChartTooltip({ heading, series, values, left, top }: Props) {
  return (
    <div className="time-chart-tooltip" style={{ top, transform: `translateX(${left}px) translateX(-50%)` }}>
      <div className="time-chart-tooltip-time">{heading}</div>
      {series.map((s, i) => (
        <div key={s.index} className="time-chart-row">
          <i className="time-chart-swatch" style={{ background: s.color }} aria-hidden="true" />
          <span className="time-chart-row-label">{s.label}</span>
          <span className="time-chart-row-value">
            {values[i].value}
            {values[i].unit ? <span className="time-chart-unit"> {values[i].unit}</span> : null}
          </span>
        </div>
      ))}
    </div>
  );
}
