import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { Gauge } from "./Gauge";

afterEach(cleanup);

const valueArc = (c: HTMLElement) => c.querySelector<SVGPathElement>("path.gauge-value");

describe("Gauge", () => {
  it("draws 95 of 100 in the danger colour with its words, named by value and unit", () => {
    const { container } = render(<Gauge value={95} warn={80} crit={90} />);
    expect(screen.getByRole("img", { name: "95%" })).toBeTruthy();
    expect(valueArc(container)!.style.stroke).toBe("var(--down)");
    // 0.95 of the half circle of radius 46
    expect(parseFloat(valueArc(container)!.style.strokeDasharray)).toBeCloseTo(0.95 * Math.PI * 46, 3);
    expect(screen.getByText("已超过危险线")).toBeTruthy();
    expect(container.querySelectorAll("line.gauge-tick")).toHaveLength(2);
  });

  it("an absent value shows — with an empty arc and no verdict on health", () => {
    const { container } = render(<Gauge value={null} label="" />);
    expect(screen.getByRole("img").getAttribute("aria-label")).toBe("—%");
    expect(valueArc(container)).toBeNull();
    expect(container.querySelector("path.gauge-track")).not.toBeNull();
    expect(screen.getByText("暂无数据")).toBeTruthy();
    expect(container.textContent).not.toContain("健康");
  });

  it("shows the caption instead of the words, and the given unit", () => {
    const { container } = render(<Gauge value={12} unit="GB" max={64} label="内存" />);
    expect(screen.getByRole("img", { name: "12GB" })).toBeTruthy();
    expect(container.querySelector(".gauge-caption")!.textContent).toBe("内存");
    expect(container.querySelector(".gauge-unit")!.textContent).toBe("GB");
  });

  it("never writes NaN into the drawing, whatever the limits", () => {
    const { container } = render(<Gauge value={5} max={-3} warn={Number.NaN} crit={1e9} />);
    expect(container.innerHTML).not.toMatch(/NaN|Infinity|undefined/);
  });
});
