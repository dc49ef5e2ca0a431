import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { Sparkline } from "./Sparkline";

afterEach(cleanup);

describe("Sparkline", () => {
  it.each([
    [[], "等待采样", 0],
    [[{ t: 0, v: 3 }], "首个采样点 · 等待下次采集", 1],
  ])("with %j points says %s", (points, text, dots) => {
    const { container } = render(<Sparkline points={points} height={29} />);
    const line = screen.getByText(text);
    expect(line.style.height).toBe("29px");
    expect(container.querySelectorAll(".sparkline-dot")).toHaveLength(dots);
    expect(container.querySelector("svg")).toBeNull();
  });

  it("stretches a 120-unit drawing, hidden from assistive technology, with a non-scaling stroke", () => {
    const points = [
      { t: 0, v: 1 },
      { t: 60, v: 3 },
    ];
    const { container, rerender } = render(<Sparkline points={points} color="var(--warn)" />);
    const svg = container.querySelector("svg")!;
    expect(svg.getAttribute("viewBox")).toBe("0 0 120 34");
    expect(svg.getAttribute("preserveAspectRatio")).toBe("none");
    expect(svg.getAttribute("aria-hidden")).toBe("true");
    const paths = container.querySelectorAll("path");
    expect(paths).toHaveLength(2);
    const line = paths[1];
    expect(line.getAttribute("d")).toBe("M0.0 32.0L120.0 4.0");
    expect(line.getAttribute("vector-effect")).toBe("non-scaling-stroke");
    expect(line.getAttribute("stroke-width")).toBe("1.6");
    expect(line.style.stroke).toBe("var(--warn)");
    rerender(<Sparkline points={points} fill={false} />);
    expect(container.querySelectorAll("path")).toHaveLength(1);
  });
});
