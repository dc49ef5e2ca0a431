import type { ReactElement } from "react";
import { flushSync } from "react-dom";
import { createRoot, type Root } from "react-dom/client";
import { Area, AreaChart, Bar, BarChart, CartesianGrid, Tooltip, XAxis, YAxis } from "recharts";
import uPlot from "uplot";
import "uplot/dist/uPlot.min.css";
import { TimeChart } from "../../../frontend/widgets/chart";
import type { DataSet } from "./data";

export const WIDTH = 960;
export const HEIGHT = 190;
const COLORS = ["#3479e7", "#8660e1", "#0ca783", "#ec873a", "#d84387", "#2894be", "#9e68ad", "#e54a4a"];

export type Kind = "area" | "bar";

/** One charting library drawing into a container: mount, swap the data, tear down. */
export interface Contender {
  mount(el: HTMLElement, data: DataSet, kind: Kind): void;
  update(data: DataSet): void;
  unmount(): void;
  /** True once everything of the data is on screen (some libraries draw in several passes). */
  drawn(el: HTMLElement, data: DataSet): boolean;
  /** The element mouse events go to. */
  surface(el: HTMLElement): Element;
}

function reactContender(draw: (data: DataSet, kind: Kind) => ReactElement, drawn: Contender["drawn"], surface: Contender["surface"]): () => Contender {
  return () => {
    let root: Root | null = null;
    let kind: Kind = "area";
    return {
      mount(el, data, k) {
        kind = k;
        root = createRoot(el);
        flushSync(() => root!.render(draw(data, kind)));
      },
      update(data) {
        flushSync(() => root!.render(draw(data, kind)));
      },
      unmount() {
        root?.unmount();
        root = null;
      },
      drawn,
      surface,
    };
  };
}

export const ours = reactContender(
  (data, kind) => <TimeChart series={data.series} kind={kind} height={HEIGHT} showLegend={false} />,
  (el, data) => el.querySelectorAll(data.series[0].kind === "bar" ? "path.time-chart-bar" : "path.time-chart-line").length === data.series.length,
  (el) => el.querySelector(".time-chart-surface")!,
);

// Recharts defers mouse moves to the next animation frame by default; without throttling it
// handles them at once, so that its hover work falls inside the measured time like the others'.
export const recharts = reactContender(
  (data, kind) =>
    kind === "area" ? (
      <AreaChart width={WIDTH} height={HEIGHT} data={data.rows} throttledEvents={[]}>
        <CartesianGrid strokeDasharray="2 4" vertical={false} />
        <XAxis dataKey="t" />
        <YAxis />
        <Tooltip isAnimationActive={false} />
        {data.series.map((s, k) => (
          <Area key={s.label} dataKey={`s${k}`} type="monotone" stroke={COLORS[k]} fill={COLORS[k]} fillOpacity={0.2} dot={false} isAnimationActive={false} />
        ))}
      </AreaChart>
    ) : (
      <BarChart width={WIDTH} height={HEIGHT} data={data.rows} throttledEvents={[]}>
        <CartesianGrid strokeDasharray="2 4" vertical={false} />
        <XAxis dataKey="t" />
        <YAxis />
        <Tooltip isAnimationActive={false} />
        {data.series.map((s, k) => (
          <Bar key={s.label} dataKey={`s${k}`} stackId="all" fill={COLORS[k]} isAnimationActive={false} />
        ))}
      </BarChart>
    ),
  (el, data) =>
    data.series[0].kind === "bar"
      ? el.querySelectorAll(".recharts-bar-rectangle").length >= data.series.length * data.rows.length * 0.9
      : el.querySelectorAll(".recharts-area-area").length === data.series.length,
  (el) => el.querySelector(".recharts-wrapper")!,
);

/** Stacked columns for uPlot, which draws bars but does not pile them up itself. */
function stackColumns(columns: DataSet["columns"]): DataSet["columns"] {
  const [times, ...values] = columns;
  const sums = new Float64Array(times.length);
  const out = values.map((vs) => vs.map((v, i) => (sums[i] += v)));
  return [times, ...out];
}

/**
 * uPlot, by default inside a React root as a chart in the client would be: React's root listens
 * to every pointer move beneath it, which adds 5–15 % to uPlot's own hover work here (its mount
 * also creates the root, a fraction of a millisecond). `bare` mounts it straight into the page.
 */
export const uplot = ({ bare = false } = {}): Contender => {
  let plot: uPlot | null = null;
  let host: Root | null = null;
  let kind: Kind = "area";
  const prepare = (data: DataSet) => (kind === "bar" ? stackColumns(data.columns) : data.columns);
  return {
    mount(container, data, k) {
      kind = k;
      let el = container;
      if (!bare) {
        host = createRoot(container);
        flushSync(() => host!.render(<div ref={(d) => void (d && (el = d))} />));
      }
      const bars = uPlot.paths.bars!({ size: [0.72, 70] });
      const series: uPlot.Series[] = [{}];
      data.series.forEach((_, i) =>
        series.push(
          kind === "area"
            ? { stroke: COLORS[i], width: 2, fill: COLORS[i] + "33", points: { show: false } }
            : { stroke: COLORS[i], fill: COLORS[i], paths: bars, points: { show: false } },
        ),
      );
      // stacked bars: draw the tallest pile first so each lower pile covers it
      if (kind === "bar") series.splice(1, series.length - 1, ...series.slice(1).reverse());
      const columns = prepare(data);
      const ordered = kind === "bar" ? [columns[0], ...columns.slice(1).reverse()] : columns;
      plot = new uPlot(
        { width: WIDTH, height: HEIGHT, series, legend: { show: true, live: true }, scales: { x: { time: true } } },
        ordered as uPlot.AlignedData,
        el,
      );
    },
    update(data) {
      const columns = prepare(data);
      plot!.setData((kind === "bar" ? [columns[0], ...columns.slice(1).reverse()] : columns) as uPlot.AlignedData);
    },
    unmount() {
      plot?.destroy();
      plot = null;
      host?.unmount();
      host = null;
    },
    drawn: (el) => el.querySelector("canvas") !== null,
    surface: (el) => el.querySelector(".u-over")!,
  };
};
