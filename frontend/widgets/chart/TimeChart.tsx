import { useId, useMemo, useRef } from "react";
import { ChartAxes, ChartSeriesLayer } from "./ChartLayers";
import { ChartHover } from "./ChartHover";
import { ChartLegend } from "./ChartLegend";
import { ChartTooltip } from "./ChartTooltip";
import { buildAxes, buildSeriesPaths } from "./drawing";
import { prepareSeries, sameSeriesList } from "./prepare-series";
import { candidateTimes, readoutPoint, readoutText, tooltipHeading, tooltipLeft, tooltipTop } from "./readout";
import { buildScale, chartHeight, sameGeometry } from "./scale";
import { stackBars } from "./stacking";
import { chartSummary, readoutSentence } from "./summary";
import type { TimeChartProps } from "./types";
import { useChartHover } from "./use-chart-hover";
import { useChartStyles } from "./use-chart-styles";
import { useContainerWidth } from "./use-container-width";
import { useStable } from "./use-stable";

/**
 * The time chart: lines, areas and stacked bars over time with grid, axes, legend and a hover
 * read-out (mouse, pen, touch and arrow keys). Sized by its container's width.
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
  const candidates = useMemo(
    () => candidateTimes(prepared.used, { asOf, bucketMinutes, hasBars: prepared.bars.length > 0 }),
    [prepared, asOf, bucketMinutes],
  );
  const span = from != null && to != null ? (to - from) / 60 : "";
  const hover = useChartHover({
    rootRef,
    scale,
    used: prepared.used,
    candidates,
    timeLabel,
    hoverKey: `${width}|${span}|${bucketMinutes ?? ""}|${unit}`,
  });
  const t = hover.t;
  const hovering = t !== undefined;

  const valueOptions = useMemo(() => ({ formatValue, decimals, unit }), [formatValue, decimals, unit]);
  const summary = useMemo(
    () => (scale ? chartSummary(prepared.used, scale, valueOptions) : ""),
    [prepared, scale, valueOptions],
  );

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

  let tooltip = null;
  let hoverLayer = null;
  let announcement = "";
  if (hovering && scale && paths) {
    const opts = { asOf, bucketMinutes };
    const readouts = used.map((s) => readoutPoint(s, t, opts));
    const values = readouts.map((p) => readoutText(p, valueOptions));
    const heading = tooltipHeading(t, { tooltipTime, bucketMinutes, now: Date.now() / 1000 });
    hoverLayer = <ChartHover t={t} scale={scale} paths={paths} readouts={readouts} />;
    tooltip = (
      <ChartTooltip
        heading={heading}
        series={used}
        values={values}
        left={tooltipLeft(scale.x(t), width)}
        top={tooltipTop(used.length)}
      />
    );
    if (hover.byKey) announcement = readoutSentence(heading, used, values);
  }

  return (
    <div ref={rootRef} className={hovering ? "time-chart is-hovering" : "time-chart"}>
      {showLegend && used.length >= 2 ? <ChartLegend series={used} /> : null}
      {used.length > 0 && used.every((s) => s.points.length === 1) ? (
        <p className="time-chart-notice">首个采样点 · 下次采集后显示趋势线</p>
      ) : null}
      {scale ? (
        <div
          className="time-chart-surface"
          role="img"
          aria-label={summary}
          tabIndex={0}
          {...hover.surface}
        >
          <svg width={width} height={h} aria-hidden="true" focusable="false">
            {layers}
            {hoverLayer}
          </svg>
        </div>
      ) : (
        <div className="time-chart-empty" style={{ height: h }}>
          {width >= 40 ? "暂无数据 · 等待首次采集" : null}
        </div>
      )}
      {tooltip}
      <div className="time-chart-live" role="status" aria-live="polite">
        {announcement}
      </div>
    </div>
  );
}
