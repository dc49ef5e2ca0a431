import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import * as drawing from "./drawing";
import { TimeChart } from "./TimeChart";
import { shortDateTime } from "../../core/format/time";
import type { ChartSeries } from "./types";

vi.mock("./drawing", async (load) => {
  const actual = await load<typeof drawing>();
  return { ...actual, buildSeriesPaths: vi.fn(actual.buildSeriesPaths) };
});

// jsdom lays nothing out and has no pointer events: give every element a width and build
// pointer events from mouse events.
let width = 800;
beforeAll(() => {
  class FakePointerEvent extends MouseEvent {
    pointerType: string;
    constructor(type: string, init: PointerEventInit = {}) {
      super(type, init);
      this.pointerType = init.pointerType ?? "mouse";
    }
  }
  vi.stubGlobal("PointerEvent", FakePointerEvent);
  vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockImplementation(
    () => ({ x: 0, y: 0, left: 0, top: 0, width, height: 190, right: width, bottom: 190 }) as DOMRect,
  );
});
beforeEach(() => {
  width = 800;
  vi.mocked(drawing.buildSeriesPaths).mockClear();
});
afterEach(cleanup);

const HOUR = 3600;
const T0 = Date.UTC(2026, 2, 6, 16) / 1000;
const hourly = (values: number[], start = T0) => values.map((v, i) => ({ t: start + i * HOUR, v }));
const cpu: ChartSeries = { label: "CPU", points: hourly([10, 20, 30, 40, 50]) };
const mem: ChartSeries = { label: "内存", points: hourly([60, 61, 62, 63, 64]) };

const surface = () => document.querySelector<HTMLElement>(".time-chart-surface")!;
const tooltip = () => document.querySelector(".time-chart-tooltip");
/** x of the i-th hourly point on an 800 px chart with a 45 px left margin and 9 px right margin. */
const xOf = (i: number, count = 5) => 45 + (i / (count - 1)) * (800 - 45 - 9);
const move = (x: number, pointerType = "mouse") => fireEvent.pointerMove(surface(), { clientX: x, clientY: 50, pointerType });

describe("TimeChart without a trend", () => {
  it("shows the waiting box without points, and leaves it blank on a sliver", () => {
    render(<TimeChart series={[{ label: "CPU", points: [] }]} height={120} />);
    const box = screen.getByText("暂无数据 · 等待首次采集");
    expect(box.style.height).toBe("120px");
    cleanup();
    width = 30;
    const { container } = render(<TimeChart series={[cpu]} />);
    expect(container.querySelector(".time-chart-empty")?.textContent).toBe("");
  });

  it("marks a first sample with the notice and a single dot", () => {
    const { container } = render(<TimeChart series={[{ label: "CPU", points: [{ t: T0, v: 37 }] }]} unit="%" />);
    expect(screen.getByText("首个采样点 · 下次采集后显示趋势线")).toBeTruthy();
    expect(container.querySelectorAll("circle")).toHaveLength(1);
    expect(container.querySelector(".time-chart-legend")).toBeNull();
  });

  it("keeps the notice away once any series has a second point", () => {
    render(<TimeChart series={[{ label: "a", points: [{ t: T0, v: 1 }] }, cpu]} />);
    expect(screen.queryByText("首个采样点 · 下次采集后显示趋势线")).toBeNull();
  });
});

describe("TimeChart drawing", () => {
  it("draws one line and one area per series, a legend for two, and caps the height on narrow charts", () => {
    const { container, rerender } = render(<TimeChart series={[cpu, mem]} />);
    expect(container.querySelectorAll("path.time-chart-line")).toHaveLength(2);
    expect(container.querySelectorAll("path[fill^='url(']")).toHaveLength(2);
    expect([...container.querySelectorAll(".time-chart-legend li")].map((li) => li.textContent)).toEqual(["CPU", "内存"]);
    expect(container.querySelector("svg")?.getAttribute("height")).toBe("190");
    rerender(<TimeChart series={[cpu, mem]} showLegend={false} kind="line" />);
    expect(container.querySelector(".time-chart-legend")).toBeNull();
    expect(container.querySelectorAll("path[fill^='url(']")).toHaveLength(0);
    cleanup();
    width = 400;
    const narrow = render(<TimeChart series={[cpu]} />);
    expect(narrow.container.querySelector("svg")?.getAttribute("height")).toBe("148");
  });

  it("labels the chart for screen readers with each series' latest value", () => {
    render(<TimeChart series={[cpu, mem]} unit="%" />);
    const label = screen.getByRole("img").getAttribute("aria-label")!;
    expect(label).toContain("CPU 最新 50 %");
    expect(label).toContain("内存 最新 64 %");
    expect(label).toContain(shortDateTime(T0));
  });

  it("builds the paths once per data and size, not on hover or on equal series", () => {
    const { rerender } = render(<TimeChart series={[cpu, mem]} />);
    expect(drawing.buildSeriesPaths).toHaveBeenCalledTimes(1);
    for (let x = 40; x < 800; x += 20) move(x);
    expect(tooltip()).not.toBeNull();
    // a fresh array around the same point lists, as a parent's render makes
    rerender(<TimeChart series={[{ ...cpu }, { ...mem }]} />);
    // new labels of the same geometry
    rerender(<TimeChart series={[{ ...cpu }, { ...mem }]} formatValue={(v) => String(v)} />);
    expect(drawing.buildSeriesPaths).toHaveBeenCalledTimes(1);
    rerender(<TimeChart series={[{ label: "CPU", points: hourly([1, 2, 3, 4, 5]) }, mem]} />);
    expect(drawing.buildSeriesPaths).toHaveBeenCalledTimes(2);
  });
});

describe("TimeChart hover read-out", () => {
  const rows = () =>
    [...document.querySelectorAll(".time-chart-row")].map((r) => [
      r.querySelector(".time-chart-row-label")!.textContent,
      r.querySelector(".time-chart-row-value")!.textContent,
    ]);

  it("reads out the point nearest the mouse, with decimals and unit", () => {
    render(<TimeChart series={[cpu, mem]} unit="%" decimals={1} />);
    move(xOf(2) + 10);
    expect(document.querySelector(".time-chart-tooltip-time")!.textContent).toBe(shortDateTime(T0 + 2 * HOUR));
    expect(rows()).toEqual([
      ["CPU", "30.0 %"],
      ["内存", "62.0 %"],
    ]);
    expect(document.querySelector(".time-chart")!.classList.contains("is-hovering")).toBe(true);
  });

  it("shows — for a series with nothing to read, and places the tooltip below the legend", () => {
    const later: ChartSeries = { label: "晚到", points: hourly([5, 6], T0 + 3 * HOUR) };
    render(<TimeChart series={[cpu, later]} bucketMinutes={60} kind="line" />);
    move(xOf(1));
    expect(rows()).toEqual([
      ["CPU", "20"],
      ["晚到", "—"],
    ]);
    expect((tooltip() as HTMLElement).style.top).toBe("28px");
  });

  it("clears on mouse leave, on blur, on a press elsewhere and when the unit changes", () => {
    const { rerender } = render(
      <div>
        <TimeChart series={[cpu]} unit="%" />
        <button>elsewhere</button>
      </div>,
    );
    const cases: [string, () => void][] = [
      ["leave", () => fireEvent.pointerLeave(surface(), { pointerType: "mouse" })],
      ["blur", () => fireEvent.blur(surface())],
      ["press elsewhere", () => fireEvent.pointerDown(screen.getByText("elsewhere"))],
      [
        "unit change",
        () =>
          rerender(
            <div>
              <TimeChart series={[cpu]} unit="ms" />
              <button>elsewhere</button>
            </div>,
          ),
      ],
    ];
    for (const [name, clear] of cases) {
      move(xOf(1));
      expect(tooltip(), name).not.toBeNull();
      act(clear);
      expect(tooltip(), name).toBeNull();
    }
  });

  it("does not bring a cleared read-out back when the unit changes back", () => {
    const { rerender } = render(<TimeChart series={[cpu]} unit="%" />);
    move(xOf(1));
    rerender(<TimeChart series={[cpu]} unit="ms" />);
    rerender(<TimeChart series={[cpu]} unit="%" />);
    expect(tooltip()).toBeNull();
  });

  it("keeps the read-out on a press inside the chart", () => {
    render(<TimeChart series={[cpu]} />);
    move(xOf(1));
    fireEvent.pointerDown(surface(), { clientX: xOf(3), pointerType: "mouse" });
    expect(document.querySelector(".time-chart-tooltip-time")!.textContent).toBe(shortDateTime(T0 + 3 * HOUR));
  });

  it("lets a vertical touch swipe pass and follows a sideways one", () => {
    render(<TimeChart series={[cpu]} />);
    fireEvent.pointerDown(surface(), { clientX: xOf(1), clientY: 50, pointerType: "touch" });
    expect(tooltip()).toBeNull();
    fireEvent.pointerMove(surface(), { clientX: xOf(1) + 6, clientY: 90, pointerType: "touch" });
    expect(tooltip()).toBeNull();
    fireEvent.pointerMove(surface(), { clientX: xOf(3), clientY: 60, pointerType: "touch" });
    expect(document.querySelector(".time-chart-tooltip-time")!.textContent).toBe(shortDateTime(T0 + 3 * HOUR));
  });

  it("drops the read-out when a refresh removes the hovered time", () => {
    const { rerender } = render(<TimeChart series={[cpu]} />);
    move(xOf(0));
    expect(tooltip()).not.toBeNull();
    rerender(<TimeChart series={[{ label: "CPU", points: cpu.points.slice(1) }]} />);
    expect(tooltip()).toBeNull();
  });

  it("clears past the first series' end when time labels are custom", () => {
    // the axis runs two hours past the data
    render(<TimeChart series={[cpu]} to={T0 + 6 * HOUR} timeLabel={(t) => String(t)} />);
    const lastX = xOf(4, 7);
    move(lastX + 4);
    expect(tooltip()).not.toBeNull();
    move(lastX + 6);
    expect(tooltip()).toBeNull();
  });

  it("steps through the points with the arrow keys and announces each", () => {
    render(<TimeChart series={[cpu, mem]} unit="%" />);
    const chart = screen.getByRole("img");
    chart.focus();
    fireEvent.keyDown(chart, { key: "ArrowRight" });
    expect(document.querySelector(".time-chart-tooltip-time")!.textContent).toBe(shortDateTime(T0));
    fireEvent.keyDown(chart, { key: "ArrowRight" });
    fireEvent.keyDown(chart, { key: "ArrowRight" });
    expect(screen.getByRole("status").textContent).toBe(`${shortDateTime(T0 + 2 * HOUR)}，CPU 30 %，内存 62 %`);
    fireEvent.keyDown(chart, { key: "End" });
    expect(rows()[0]).toEqual(["CPU", "50 %"]);
    fireEvent.keyDown(chart, { key: "Escape" });
    expect(tooltip()).toBeNull();
    expect(screen.getByRole("status").textContent).toBe("");
  });

  it("follows the mouse with the cursor, the dots and the texts, also across a re-render", () => {
    const { rerender } = render(<TimeChart series={[cpu, mem]} unit="%" />);
    const marks = () => [...document.querySelectorAll<SVGElement>(".time-chart-mark")].map((m) => m.style.transform.match(/-?[\d.]+/g)!.map(Number));
    move(xOf(1));
    const [cursorAt1, cpuAt1] = marks();
    expect(cursorAt1[0]).toBeCloseTo(xOf(1));
    expect(cpuAt1[0]).toBeCloseTo(xOf(1));
    move(xOf(3));
    const [cursorAt3, cpuAt3, memAt3] = marks();
    expect(cursorAt3[0]).toBeCloseTo(xOf(3));
    // CPU rose from 20 to 40: its dot went up; memory stays above it
    expect(cpuAt3[1]).toBeLessThan(cpuAt1[1]);
    expect(memAt3[1]).toBeLessThan(cpuAt3[1]);
    expect(rows()[0]).toEqual(["CPU", "40 %"]);
    rerender(<TimeChart series={[cpu, mem]} unit="%" decimals={1} />);
    expect(rows()[0]).toEqual(["CPU", "40.0 %"]);
    move(xOf(1));
    expect(rows()[0]).toEqual(["CPU", "20.0 %"]);
    expect(document.querySelector(".time-chart-tooltip-time")!.textContent).toBe(shortDateTime(T0 + HOUR));
  });

  it("adds and drops read-out dots as series gain and lose a point at the hovered time", () => {
    const later: ChartSeries = { label: "晚到", points: hourly([5, 6], T0 + 3 * HOUR) };
    render(<TimeChart series={[cpu, later]} bucketMinutes={60} kind="line" />);
    const dots = () => document.querySelectorAll(".time-chart-mark circle").length;
    move(xOf(1));
    expect(dots()).toBe(1);
    move(xOf(3));
    expect(dots()).toBe(2);
    expect(rows()).toEqual([
      ["CPU", "40"],
      ["晚到", "5"],
    ]);
    move(xOf(2));
    expect(dots()).toBe(1);
    expect(rows()[1]).toEqual(["晚到", "—"]);
  });

  it("draws the bars at the hovered time again over them, following the mouse", () => {
    const late: ChartSeries = { label: "晚到", points: hourly([3, 4], T0 + 3 * HOUR), stack: "s" };
    render(<TimeChart series={[{ ...cpu, stack: "s" }, late]} kind="bar" bucketMinutes={60} />);
    const [drawn] = vi.mocked(drawing.buildSeriesPaths).mock.results.map((r) => r.value as ReturnType<typeof drawing.buildSeriesPaths>);
    const overlays = () =>
      [...document.querySelectorAll<SVGElement>(".time-chart-hover-bar")].map((m) => {
        const [x, y, w, h] = m.style.transform.match(/-?[\d.]+/g)!.map(Number);
        return { x, y, w, h };
      });
    const rectOf = (series: number, i: number) => drawn.bars[series].rects[i];
    move(xOf(1));
    // the late series has no bar at 1 h: only CPU's bar is drawn again
    expect(overlays()).toEqual([rectOf(0, 1)]);
    move(xOf(4));
    expect(overlays()).toEqual([rectOf(0, 4), rectOf(1, 1)]);
    move(xOf(3));
    expect(overlays()).toEqual([rectOf(0, 3), rectOf(1, 0)]);
    expect(document.querySelectorAll(".time-chart-hover-bar rect")).toHaveLength(2);
  });

  it("does not announce mouse hovers", () => {
    render(<TimeChart series={[cpu]} />);
    move(xOf(2));
    expect(screen.getByRole("status").textContent).toBe("");
  });
});
