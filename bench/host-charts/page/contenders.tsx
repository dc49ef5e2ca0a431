import { flushSync } from "react-dom";
import { createRoot, type Root } from "react-dom/client";
import { CartesianGrid, Line, LineChart, Tooltip, XAxis, YAxis } from "recharts";
import { HistoryChart } from "../../../frontend/widgets/host-monitoring";
import type { History } from "./data";

export const WIDTH = 720;
const HEIGHT = 168;
export const CHOICES = ["memory", "cpu", "disk", "net"] as const;
const COLORS = { memory: "#8660e1", cpu: "#3479e7", disk: "#0ca783", net: "#2894be", tx: "#ec873a" };

/** The four history charts of a host, drawn by one library into a container. */
export interface Contender {
  mount(el: HTMLElement, history: History): void;
  unmount(): void;
  /** True once every chart's lines are on screen. */
  drawn(el: HTMLElement): boolean;
  /** The element mouse events of the CPU chart go to. */
  surface(el: HTMLElement): Element;
  /** The hover read-out's text, so a sweep that reads out nothing is noticed. */
  readout(el: HTMLElement): string;
}

function reactContender(
  draw: (h: History) => JSX.Element,
  drawn: Contender["drawn"],
  surface: Contender["surface"],
  readout: Contender["readout"],
): () => Contender {
  return () => {
    let root: Root | null = null;
    return {
      mount(el, history) {
        root = createRoot(el);
        flushSync(() => root!.render(draw(history)));
      },
      unmount() {
        root?.unmount();
        root = null;
      },
      drawn,
      surface,
      readout,
    };
  };
}

export const ours = reactContender(
  (h) => (
    <>
      {CHOICES.map((c) => (
        <div key={c} className="chart-box" style={{ width: WIDTH }}>
          <HistoryChart type={h.type} series={h.series} lastValues={h.lastValues} choice={c} />
        </div>
      ))}
    </>
  ),
  (el) => el.querySelectorAll("path.time-chart-line").length === 5,
  (el) => el.querySelectorAll(".time-chart-surface")[1],
  (el) => el.querySelector(".time-chart-tooltip")?.textContent ?? "",
);

// Recharts defers mouse moves to the next animation frame by default; without throttling it
// handles them at once, so that its hover work falls inside the measured time like ours.
export const recharts = reactContender(
  (h) => (
    <>
      {CHOICES.map((c) => (
        <LineChart key={c} width={WIDTH} height={HEIGHT} data={h.rows[c]} throttledEvents={[]}>
          <CartesianGrid strokeDasharray="2 4" vertical={false} />
          <XAxis dataKey="t" />
          <YAxis />
          <Tooltip isAnimationActive={false} />
          {c === "net" ? (
            [
              <Line key="rx" dataKey="rx" type="monotone" stroke={COLORS.net} dot={false} isAnimationActive={false} />,
              <Line key="tx" dataKey="tx" type="monotone" stroke={COLORS.tx} dot={false} isAnimationActive={false} />,
            ]
          ) : (
            <Line dataKey="v" type="monotone" stroke={COLORS[c]} dot={false} isAnimationActive={false} />
          )}
        </LineChart>
      ))}
    </>
  ),
  (el) => el.querySelectorAll(".recharts-line-curve").length === 5,
  (el) => el.querySelectorAll(".recharts-wrapper")[1],
  (el) => el.querySelectorAll(".recharts-tooltip-wrapper")[1]?.textContent ?? "",
);
