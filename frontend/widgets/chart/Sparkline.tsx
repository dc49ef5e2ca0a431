import { useId, useMemo } from "react";
import { usablePoints } from "./prepare-series";
import { sparklinePaths, SPARK_WIDTH } from "./sparkline-path";
import type { SparklineProps } from "./types";
import { useChartStyles } from "./use-chart-styles";

/** A small trend line without axes, stretched to its container's width. */
export function Sparkline({ points, height = 34, color = "var(--s1)", fill = true }: SparklineProps) {
  useChartStyles();
  const id = "sp" + useId().replace(/[^a-zA-Z0-9]/g, "");
  const usable = usablePoints(points);
  const paths = useMemo(() => (usable.length >= 2 ? sparklinePaths(usable, height) : null), [usable, height]);

  if (!paths) {
    return (
      <div className="sparkline sparkline-empty" style={{ height, lineHeight: `${height}px` }}>
        {usable.length === 1 ? (
          <>
            <i className="sparkline-dot" style={{ background: color }} aria-hidden="true" />
            首个采样点 · 等待下次采集
          </>
        ) : (
          "等待采样"
        )}
      </div>
    );
  }
  return (
    <div className="sparkline">
      <svg viewBox={`0 0 ${SPARK_WIDTH} ${height}`} preserveAspectRatio="none" height={height} aria-hidden="true" focusable="false">
        {fill ? (
          <>
            <defs>
              <linearGradient id={id} x1="0" y1="0" x2="0" y2="1">
                <stop offset="0" style={{ stopColor: color, stopOpacity: 0.28 }} />
                <stop offset="1" style={{ stopColor: color, stopOpacity: 0 }} />
              </linearGradient>
            </defs>
            <path d={paths.area} fill={`url(#${id})`} />
          </>
        ) : null}
        <path
          d={paths.line}
          fill="none"
          strokeWidth={1.6}
          strokeLinejoin="round"
          strokeLinecap="round"
          vectorEffect="non-scaling-stroke"
          style={{ stroke: color }}
        />
      </svg>
    </div>
  );
}
