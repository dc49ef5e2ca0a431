import { memo } from "react";
import type { Axes, SeriesPaths } from "./drawing";
import { PATH_SCALE } from "./paths";
import type { Scale } from "./scale";

/** Grid lines, value labels and time labels. */
export const ChartAxes = memo(function ChartAxes({ axes, scale }: { axes: Axes; scale: Scale }) {
  const right = scale.left + scale.plotWidth;
  return (
    <g>
      {axes.grid.map((g, i) => (
        <line key={"g" + i} className="time-chart-grid" x1={scale.left} x2={right} y1={g.y} y2={g.y} strokeDasharray={g.solid ? undefined : "2 4"} />
      ))}
      <g className="time-chart-axis">
        {axes.grid.map((g, i) => (
          <text key={"v" + i} x={scale.left - 8} y={g.y + 4} textAnchor="end">
            {g.label}
          </text>
        ))}
        {axes.times.map((l, i) => (
          <text key={"t" + i} x={l.x} y={scale.height - 5} textAnchor={l.anchor}>
            {l.text}
          </text>
        ))}
      </g>
    </g>
  );
});

/** Bars, areas, lines and the last-point dots: redrawn only when the data or the size change. */
export const ChartSeriesLayer = memo(function ChartSeriesLayer({ paths, idBase }: { paths: SeriesPaths; idBase: string }) {
  return (
    <g>
      <defs>
        {paths.lines.map((l, i) =>
          l.area ? (
            <linearGradient key={i} id={`${idBase}-fill-${i}`} x1="0" y1="0" x2="0" y2="1">
              <stop offset="0" style={{ stopColor: l.series.color, stopOpacity: paths.areaOpacity }} />
              <stop offset="1" style={{ stopColor: l.series.color, stopOpacity: 0 }} />
            </linearGradient>
          ) : null,
        )}
      </defs>
      {/* path texts count in tenths of a pixel */}
      <g transform={`scale(${1 / PATH_SCALE})`}>
        {paths.bars.map((b) => (
          <path key={"b" + b.series.index} className="time-chart-bar" d={b.path} style={{ fill: b.series.color }} />
        ))}
        {paths.lines.map((l, i) => (l.area ? <path key={"a" + l.series.index} d={l.area} fill={`url(#${idBase}-fill-${i})`} /> : null))}
        {paths.lines.map((l) => (
          <path key={"l" + l.series.index} className="time-chart-line" d={l.line} strokeWidth={2 * PATH_SCALE} style={{ stroke: l.series.color }} />
        ))}
      </g>
      <g className="time-chart-last">
        {paths.lines.map((l) => (
          <circle key={"d" + l.series.index} className="time-chart-ring" cx={l.lastX} cy={l.lastY} r={3.7} strokeWidth={1.5} style={{ fill: l.series.color }} />
        ))}
      </g>
    </g>
  );
});
