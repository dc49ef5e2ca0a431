import { GAUGE_BOX, GAUGE_COLORS, gaugePoint, gaugeState } from "./gauge";
import { useCardStyles } from "./card-styles";

export interface GaugeProps {
  /** The reading; absent (or not a number) shows "—" with an empty arc and no health words. */
  value?: number | null;
  /** Scale end, default 100; 0 or less counts as 100. */
  max?: number;
  /** Unit after the value, default "%". */
  unit?: string;
  /** Warning limit, default 80 (inclusive). */
  warn?: number;
  /** Danger limit, default 90 (inclusive). */
  crit?: number;
  /** Caption under the drawing; else the words of the state. */
  label?: string;
  /** Fixed decimals of the value; else the compact number form. */
  decimals?: number;
}

const { width, height, cx, cy, r } = GAUGE_BOX;
const ARC = `M ${cx - r} ${cy} A ${r} ${r} 0 0 1 ${cx + r} ${cy}`;
const LENGTH = Math.PI * r;

/** A half-circle gauge of a value against its maximum, with warning and danger ticks. */
export function Gauge({ value, max, unit, warn, crit, label, decimals }: GaugeProps) {
  useCardStyles();
  const state = gaugeState({ value, max, warn, crit, decimals });
  const shownUnit = typeof unit === "string" ? unit : "%";
  const color = GAUGE_COLORS[state.tone];
  const filled = state.fraction * LENGTH;
  return (
    <div className="gauge" data-tone={state.tone}>
      <svg viewBox={`0 0 ${width} ${height}`} role="img" aria-label={state.text + shownUnit}>
        <path d={ARC} className="gauge-track" />
        {/* A zero-length dash with round caps would still draw a dot: no fill, no path. */}
        {filled > 0 ? <path d={ARC} className="gauge-value" style={{ stroke: color, strokeDasharray: `${filled} ${LENGTH}` }} /> : null}
        {state.ticks.map((angle, i) => {
          const [x1, y1] = gaugePoint(angle, 38);
          const [x2, y2] = gaugePoint(angle, 54);
          return <line key={i} x1={x1} y1={y1} x2={x2} y2={y2} className="gauge-tick" />;
        })}
        <text x={cx} y={56} textAnchor="middle" className="gauge-text">
          {state.text}
          {shownUnit ? <tspan className="gauge-unit">{shownUnit}</tspan> : null}
        </text>
      </svg>
      <div className="gauge-caption">
        <i className="gauge-swatch" style={{ background: color }} aria-hidden="true" />
        <span>{label || state.words}</span>
      </div>
    </div>
  );
}
