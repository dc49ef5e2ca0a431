import { memo } from "react";
import { dialTicks, STATUS_COLORS, TICKS } from "./dial";
import type { DialStatus } from "./read-overview";

const R = 50;
const INNER = R - R / 10;

/** 60 radial ticks in a ring, coloured by the projects in server order, and the count in the middle. */
function DialDrawing({ statuses, total }: { statuses: readonly DialStatus[]; total: number }) {
  const ticks = dialTicks(statuses);
  return (
    <div className="dial">
      <svg viewBox="-56 -56 112 112" aria-hidden>
        {Array.from({ length: TICKS }, (_, k) => (
          <line
            key={k}
            x1={0}
            y1={-R}
            x2={0}
            y2={-INNER}
            transform={`rotate(${k * 6})`}
            stroke={ticks.length ? STATUS_COLORS[ticks[k]] : "var(--line-2)"}
            strokeWidth={2.9}
            strokeLinecap="round"
          />
        ))}
      </svg>
      <div className="dial-centre">
        <strong className="mono">{total}</strong>
        <span>项目总数</span>
      </div>
    </div>
  );
}

export const Dial = memo(DialDrawing);
