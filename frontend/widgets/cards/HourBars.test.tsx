import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { HourBars } from "./HourBars";

afterEach(cleanup);

const day = Array.from({ length: 24 }, (_, i) => (i === 20 ? { success: 6, failed: 2 } : i === 23 ? { running: 1 } : {}));

describe("HourBars", () => {
  it("draws one column per hour, an empty one as a 2 px line", () => {
    const { container } = render(<HourBars hourly={day} />);
    const columns = container.querySelectorAll(".hour-col");
    expect(columns).toHaveLength(24);
    expect(columns[0].querySelector<HTMLElement>(".hour-empty")!.style.height).toBe("2px");
    expect([...columns[20].querySelectorAll<HTMLElement>(".hour-seg")].map((s) => s.style.background)).toEqual(["var(--down)", "var(--ok)"]);
    expect(screen.getByRole("img", { name: "3 小时前：成功 6，失败 2" })).toBeTruthy();
  });

  it("hovering a column dims the others and shows its age and counts; leaving hides them", () => {
    const { container } = render(<HourBars hourly={day} />);
    const group = screen.getByRole("group", { name: "每小时任务" });
    fireEvent.mouseEnter(container.querySelectorAll(".hour-col")[20]);
    expect(group.classList.contains("is-hovering")).toBe(true);
    const tip = container.querySelector(".hour-tip")!;
    expect(tip.querySelector(".hour-tip-age")!.textContent).toBe("3 小时前");
    expect([...tip.querySelectorAll(".hour-tip-row")].map((r) => r.textContent)).toEqual(["成功6", "失败2"]);
    fireEvent.mouseEnter(container.querySelectorAll(".hour-col")[3]);
    // an empty column dims the others but has no tip
    expect(container.querySelector(".hour-tip")).toBeNull();
    fireEvent.mouseLeave(group);
    expect(group.classList.contains("is-hovering")).toBe(false);
  });

  it("arrow keys walk the hours from the newest and announce each", () => {
    render(<HourBars hourly={day} />);
    const group = screen.getByRole("group");
    fireEvent.keyDown(group, { key: "ArrowLeft" });
    expect(document.querySelector(".hour-tip-age")!.textContent).toBe("最近 1 小时");
    fireEvent.keyDown(group, { key: "ArrowLeft" });
    fireEvent.keyDown(group, { key: "ArrowLeft" });
    fireEvent.keyDown(group, { key: "ArrowLeft" });
    expect(document.querySelector("[aria-live]")!.textContent).toBe("3 小时前：成功 6，失败 2");
    fireEvent.keyDown(group, { key: "Home" });
    expect(document.querySelector("[aria-live]")!.textContent).toBe("23 小时前：无任务");
  });

  it("with six entries the oldest is 5 hours ago", () => {
    render(<HourBars hourly={[{ success: 1 }, {}, {}, {}, {}, {}]} />);
    expect(screen.getByRole("img", { name: "5 小时前：成功 1" })).toBeTruthy();
  });

  it("draws nothing for hourly data that is not a list", () => {
    const { container } = render(<HourBars hourly={"x"} />);
    expect(container.innerHTML).toBe("");
  });
});
