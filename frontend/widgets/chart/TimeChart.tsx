import { useCallback, useEffect, useId, useMemo, useRef, useState, type KeyboardEvent, type PointerEvent } from "react";
import { ChartAxes, ChartSeriesLayer } from "./ChartLayers";
import { ChartHover } from "./ChartHover";
import { ChartLegend } from "./ChartLegend";
import { ChartTooltip } from "./ChartTooltip";
import { buildAxes, buildSeriesPaths } from "./drawing";
import { gestureStep, idleGesture, type GesturePhase, type GestureState } from "./pointer-gesture";
import { prepareSeries, sameSeriesList } from "./prepare-series";
import {
  candidateTimes,
  nearestTime,
  pointIndexAt,
  readoutPoint,
  readoutText,
  tooltipHeading,
  tooltipLeft,
  tooltipTop,
} from "./readout";
import { buildScale, chartHeight, sameGeometry } from "./scale";
import { stackBars } from "./stacking";
import { chartSummary, readoutSentence } from "./summary";
import { uniqueSorted, stepTime, type StepKey } from "./time-steps";
import type { TimeChartProps } from "./types";
import { useChartStyles } from "./use-chart-styles";
import { useContainerWidth } from "./use-container-width";
import { useStable } from "./use-stable";

interface Hover {
  t: number;
  /** The width, span, bucket length and unit it was picked under; any change voids it. */
  key: string;
  byKey: boolean;
}

const STEP_KEYS: Record<string, StepKey> = {
  ArrowLeft: "previous",
  ArrowRight: "next",
  Home: "first",
  End: "last",
};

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
  // Sorted only when the keys are first used: most charts are never stepped through.
  const stepTimes = useRef<{ from: Float64Array; times: number[] } | null>(null);

  const [hover, setHover] = useState<Hover | null>(null);
  const span = from != null && to != null ? (to - from) / 60 : "";
  const hoverKey = `${width}|${span}|${bucketMinutes ?? ""}|${unit}`;
  // A new width, span, bucket length or unit puts the read-out away for good (not just until
  // the old value comes back).
  if (hover && hover.key !== hoverKey) setHover(null);
  const t =
    hover &&
    scale &&
    hover.key === hoverKey &&
    hover.t >= scale.t0 &&
    hover.t <= scale.t1 &&
    prepared.used.some((s) => pointIndexAt(s.points, hover.t) >= 0)
      ? hover.t
      : undefined;
  const hovering = t !== undefined;

  const show = useCallback(
    (next: number | undefined, byKey: boolean) =>
      setHover((prev) => {
        if (next === undefined) return null;
        if (prev && prev.t === next && prev.key === hoverKey && prev.byKey === byKey) return prev;
        return { t: next, key: hoverKey, byKey };
      }),
    [hoverKey],
  );

  const pickAt = useCallback(
    (x: number) => {
      if (!scale) return;
      const first = prepared.used[0];
      if (timeLabel && x > scale.x(first.points[first.points.length - 1].t) + 5) return show(undefined, false);
      show(nearestTime(candidates, scale.timeAt(x)), false);
    },
    [scale, prepared, timeLabel, candidates, show],
  );

  const gesture = useRef<GestureState>(idleGesture);
  const onPointer = useCallback(
    (phase: GesturePhase) => (e: PointerEvent<HTMLDivElement>) => {
      const box = e.currentTarget.getBoundingClientRect();
      const step = gestureStep(gesture.current, {
        phase,
        pointerType: e.pointerType,
        x: e.clientX - box.left,
        y: e.clientY - box.top,
      });
      gesture.current = step.state;
      if (!step.action) return;
      if ("pick" in step.action) pickAt(step.action.pick);
      else show(undefined, false);
    },
    [pickAt, show],
  );
  const handlers = useMemo(
    () => ({
      onPointerDown: onPointer("down"),
      onPointerMove: onPointer("move"),
      onPointerUp: onPointer("up"),
      onPointerCancel: onPointer("cancel"),
      onPointerLeave: onPointer("leave"),
    }),
    [onPointer],
  );

  const onKeyDown = useCallback(
    (e: KeyboardEvent<HTMLDivElement>) => {
      if (e.key === "Escape") {
        if (hovering) e.preventDefault();
        return show(undefined, true);
      }
      const key = STEP_KEYS[e.key];
      if (!key || candidates.length === 0) return;
      e.preventDefault();
      if (stepTimes.current?.from !== candidates) stepTimes.current = { from: candidates, times: uniqueSorted(candidates) };
      show(stepTime(stepTimes.current.times, t, key), true);
    },
    [hovering, show, candidates, t],
  );
  const onBlur = useCallback(() => show(undefined, false), [show]);

  // A press anywhere else on the page puts the read-out away.
  useEffect(() => {
    if (!hovering) return;
    const onPress = (e: globalThis.PointerEvent) => {
      if (!rootRef.current?.contains(e.target as Node)) setHover(null);
    };
    document.addEventListener("pointerdown", onPress, true);
    return () => document.removeEventListener("pointerdown", onPress, true);
  }, [hovering]);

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
    if (hover?.byKey) announcement = readoutSentence(heading, used, values);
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
          onKeyDown={onKeyDown}
          onBlur={onBlur}
          {...handlers}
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
