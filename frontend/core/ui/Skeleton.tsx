import type { CSSProperties, ReactNode } from "react";

/** A grey placeholder bar, 11 px high and full width unless told otherwise. */
export function Bar({ height = 11, width = "100%", style }: { height?: number; width?: number | string; style?: CSSProperties }) {
  return <span className="sk-bar" style={{ height, width, ...style }} />;
}

/** A loading placeholder announced as busy with its label. */
export function Skeleton({ label, className = "", children }: { label: string; className?: string; children: ReactNode }) {
  return (
    <div className={`skeleton ${className}`.trim()} role="status" aria-busy="true" aria-label={label}>
      {children}
    </div>
  );
}

// Fixed pseudo-random heights, so a skeleton looks the same on every render.
export const BAR_HEIGHTS = Array.from({ length: 24 }, (_, i) => 28 + Math.round(52 * Math.abs(Math.sin(i * 1.7 + 0.4))));

/** A chart's shape: a wavy line, or 24 bars. */
export function ChartShape({ height = 190, bars = false }: { height?: number; bars?: boolean }) {
  if (bars) {
    return (
      <div className="sk-chart-bars" style={{ height }}>
        {BAR_HEIGHTS.map((h, i) => (
          <span key={i} className="sk-bar" style={{ height: `${h}%` }} />
        ))}
      </div>
    );
  }
  return (
    <svg className="sk-chart-wave" style={{ height }} viewBox="0 0 240 100" preserveAspectRatio="none" aria-hidden>
      <path d="M0 72 C20 72 30 48 50 50 S80 78 100 64 S130 26 150 34 S180 70 200 52 S230 30 240 36" fill="none" vectorEffect="non-scaling-stroke" />
    </svg>
  );
}

/** Rows of a list: a short title bar over a longer detail bar. */
export function ListRows({ rows }: { rows: number }) {
  return (
    <div className="sk-list">
      {Array.from({ length: rows }, (_, i) => (
        <div key={i} className="sk-row">
          <Bar width={`${34 + ((i * 17) % 30)}%`} height={13} />
          <Bar width={`${62 + ((i * 11) % 30)}%`} />
        </div>
      ))}
    </div>
  );
}

/** A grid of panel blocks. */
export function Blocks({ count, height, min = 220 }: { count: number; height: number; min?: number }) {
  return (
    <div className="sk-blocks" style={{ gridTemplateColumns: `repeat(auto-fill, minmax(${min}px, 1fr))` }}>
      {Array.from({ length: count }, (_, i) => (
        <div key={i} className="sk-block" style={{ height }}>
          <Bar width="46%" height={13} />
          <Bar width="72%" />
          <Bar width="58%" />
        </div>
      ))}
    </div>
  );
}
