import { formatNumber } from "../core/format";
import { GAUGE_WORDS, gaugeFigures } from "./gauge-math";

export interface GaugeProps {
  value?: number | null;
  max?: number;
  unit?: string;
  warn?: number;
  crit?: number;
  label?: string;
}

const ARC = "M 14 62 A 46 46 0 0 1 106 62";
const LENGTH = Math.PI * 46;
const COLORS = { down: "var(--down)", warn: "var(--warn)", ok: "var(--ok)" };

/** A half-circle gauge of a value against its maximum, with warning and danger ticks. */
export function Gauge({ value, max, unit = "%", warn, crit, label }: GaugeProps) {
  const { fraction, state, ticks } = gaugeFigures({ value, max, warn, crit });
  const shown = formatNumber(typeof value === "number" ? value : null);
  const color = COLORS[state];
  return (
    <div style={{ maxWidth: 180 }}>
      <svg viewBox="0 0 120 70" width="100%" role="img" aria-label={`${shown}${unit}`}>
        <path d={ARC} fill="none" stroke="var(--panel-2, var(--panel-3))" strokeWidth={9} strokeLinecap="round" />
        <path
          d={ARC}
          fill="none"
          stroke={color}
          strokeWidth={9}
          strokeLinecap="round"
          strokeDasharray={`${fraction * LENGTH} ${LENGTH}`}
          style={{ transition: "stroke-dasharray .6s ease" }}
          visibility={fraction > 0 ? "visible" : "hidden"}
        />
        {ticks.map((t, i) => (
          <line key={i} {...t} stroke="var(--bg)" strokeWidth={2} />
        ))}
        <text x={60} y={56} textAnchor="middle" fontSize={22} fontWeight={600} fill="var(--text)">
          {shown}
          <tspan fontSize={11} fill="var(--muted)">
            {unit}
          </tspan>
        </text>
      </svg>
      <div style={{ display: "flex", alignItems: "center", gap: 6, fontSize: 12, color: "var(--text-2)" }}>
        <span style={{ width: 8, height: 8, borderRadius: "50%", background: color, flex: "none" }} />
        {label || GAUGE_WORDS[state]}
      </div>
    </div>
  );
}
