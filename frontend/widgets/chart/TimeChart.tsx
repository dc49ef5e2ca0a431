import { useId, useMemo, useRef } from "react";
import { ChartAxes, ChartSeriesLayer } from "./ChartLayers";
import { ChartLegend } from "./ChartLegend";
import { ChartReadout } from "./ChartReadout";
import { HoverBars } from "./HoverBars";
import { HoverMarks } from "./HoverMarks";
import { buildAxes, buildSeriesPaths } from "./drawing";
import { prepareSeries, sameSeriesList } from "./prepare-series";
import { candidateTimes } from "./readout";
import { buildScale, chartHeight, sameGeometry } from "./scale";
import { stackBars } from "./stacking";
import { chartSummary } from "./summary";
import type { TimeChartProps } from "./types";
import { useChartHover } from "./use-chart-hover";
import { useChartStyles } from "./use-chart-styles";
import { useContainerWidth } from "./use-container-width";
import { useStable } from "./use-stable";

/**
 * The time chart: lines, areas and stacked bars over time with grid, axes, legend and a hover
 * read-out (mouse, pen, touch and arrow keys). Sized by its container's width. A pointer move
 * re-renders only the read-out (cursor, dots and tooltip), never the series and axes.
 */
export function TimeChart(props: TimeChartProps) {
  useChartStyles();
  const {
    kind = "area",
    unit = "",
    decimals,
    height = 190,
    from,
    to,
    timeLabel,
    tooltipTime,
    showAxisUnit = false,
    formatValue,
    showLegend = true,
    asOf = false,
    bucketMinutes,
  } = props;
  const rootRef = useRef<HTMLDivElement>(null);
  const surfaceRef = useRef<HTMLDivElement>(null);
  const width = useContainerWidth(rootRef);
  const h = chartHeight(height, width);
  const idBase = "tc" + useId().replace(/[^a-zA-Z0-9]/g, "");

  const series = useStable(props.series, sameSeriesList);
  const prepared = useMemo(() => prepareSeries(series, kind), [series, kind]);
  const stacks = useMemo(() => stackBars(prepared.bars), [prepared]);
  const scale = useMemo(
    () => buildScale(prepared, stacks, { width, height: h, from, to, unit, showAxisUnit, formatValue }),
    [prepared, stacks, width, h, from, to, unit, showAxisUnit, formatValue],
  );
  // New label texts of equal width move nothing: the paths stay.
  const placed = useStable(scale, sameGeometry);
  const paths = useMemo(() => placed && buildSeriesPaths(prepared, stacks, placed), [prepared, stacks, placed]);
  const axes = useMemo(() => scale && buildAxes(scale, timeLabel), [scale, timeLabel]);
  const candidates = useMemo(() => candidateTimes(prepared.used, { asOf, bucketMinutes, hasBars: prepared.bars.length > 0 }), [prepared, asOf, bucketMinutes]);
  const span = from != null && to != null ? (to - from) / 60 : "";
  const hoverKey = `${width}|${span}|${bucketMinutes ?? ""}|${unit}`;
  const hover = useChartHover({
    rootRef,
    surfaceRef,
    scale,
    used: prepared.used,
    candidates,
    timeLabel,
    hoverKey,
  });
  const { store, hovering } = hover;

  const readout = useMemo(() => ({ asOf, bucketMinutes }), [asOf, bucketMinutes]);
  const lineSeries = useMemo(() => paths?.lines.map((l) => l.series) ?? [], [paths]);
  const valueOptions = useMemo(() => ({ formatValue, decimals, unit }), [formatValue, decimals, unit]);
  const summary = useMemo(() => (scale ? chartSummary(prepared.used, scale, valueOptions) : ""), [prepared, scale, valueOptions]);

  const used = prepared.used;
  const layers = useMemo(
    () =>
      scale && axes && paths ? (
        <>
          <ChartAxes axes={axes} scale={scale} />
          <ChartSeriesLayer paths={paths} idBase={idBase} />
        </>
      ) : null,
    [scale, axes, paths, idBase],
  );

  return (
    <div ref={rootRef} className={hovering ? "time-chart is-hovering" : "time-chart"}>
      {showLegend && used.length >= 2 ? <ChartLegend series={used} /> : null}
      {used.length > 0 && used.every((s) => s.points.length === 1) ? <p className="time-chart-notice">首个采样点 · 下次采集后显示趋势线</p> : null}
      {scale ? (
        <div ref={surfaceRef} className="time-chart-surface" role="img" aria-label={summary} tabIndex={0} {...hover.surface}>
          <svg width={width} height={h} aria-hidden="true" focusable="false">
            {layers}
          </svg>
          {paths && paths.bars.length > 0 ? <HoverBars store={store} hoverKey={hoverKey} scale={scale} used={used} bars={paths.bars} /> : null}
          <HoverMarks store={store} hoverKey={hoverKey} scale={scale} used={used} lines={lineSeries} readout={readout} />
        </div>
      ) : (
        <div className="time-chart-empty" style={{ height: h }}>
          {width >= 40 ? "暂无数据 · 等待首次采集" : null}
        </div>
      )}
      <ChartReadout
        store={store}
        hoverKey={hoverKey}
        scale={scale}
        used={used}
        width={width}
        valueOptions={valueOptions}
        tooltipTime={tooltipTime}
        readout={readout}
      />
    </div>
  );
}
