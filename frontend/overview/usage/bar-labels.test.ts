import { describe, expect, it } from "vitest";
import { barDetail, barLength, barTick, xLabelBars } from "./bar-labels";

// 2026-03-07 00:00 in UTC+8 is 2026-03-06 16:00 UTC.
const MIDNIGHT = Date.UTC(2026, 2, 6, 16) / 1000;

describe("bar labels in UTC+8", () => {
  it.each([
    // [window, index, tick, detail]
    [{ from: MIDNIGHT - 3600, to: MIDNIGHT + 5400, step: 3600 }, 0, "23:00", "03/06 23:00 – 00:00"],
    [{ from: MIDNIGHT - 3600, to: MIDNIGHT + 5400, step: 3600 }, 1, "00:00", "03/07 00:00 – 01:00"],
    // the last bar reaches past the window's end: cut at the end and still counting
    [{ from: MIDNIGHT - 3600, to: MIDNIGHT + 5400, step: 3600 }, 2, "01:00", "03/07 01:00 – 01:30 · 统计中"],
    // hourly bars start at the hour below `from`, and the first one starts at `from`
    [{ from: MIDNIGHT + 1200, to: MIDNIGHT + 7200, step: 3600 }, 0, "00:00", "03/07 00:20 – 01:00"],
    [{ from: MIDNIGHT, to: MIDNIGHT + 900, step: 300 }, 2, "00:10", "03/07 00:10 – 00:15"],
    // daily bars count from `from` itself
    [{ from: MIDNIGHT - 6 * 86400, to: MIDNIGHT + 3600, step: 86400 }, 0, "03/01", "03/01"],
    [{ from: MIDNIGHT - 6 * 86400, to: MIDNIGHT + 3600, step: 86400 }, 6, "03/07", "03/07 · 统计中"],
  ])("%j bar %s", (window, index, tick, detail) => {
    expect(barTick(window, index)).toBe(tick);
    expect(barDetail(window, index)).toBe(detail);
  });

  it("does not depend on the local time zone", () => {
    // Midnight UTC is 08:00 in UTC+8, whatever zone the tests run in.
    expect(barTick({ from: 0, to: 7200, step: 3600 }, 0)).toBe("08:00");
  });
});

describe("barLength", () => {
  it.each([
    [86400, "每天"],
    [3600, "每小时"],
    [900, "每 15 分钟"],
    [300, "每 5 分钟"],
  ])("%s → %s", (step, text) => {
    expect(barLength(step)).toBe(text);
  });
});

describe("xLabelBars", () => {
  it.each([
    // [bars, labelled bars]
    [25, [0, 4, 8, 12, 16, 20, 24]],
    [24, [0, 4, 8, 12, 15, 19, 23]], // round(k × 23 / 6)
    [7, [0, 1, 2, 3, 4, 5, 6]],
    [3, [0, 1, 2]], // bars shared by two k are labelled once
    [1, [0]],
    [0, []],
  ])("%s bars", (n, bars) => {
    expect(xLabelBars(n).map((l) => l.bar)).toEqual(bars);
  });

  it("marks every odd label, to hide on narrow screens", () => {
    expect(xLabelBars(25).map((l) => l.odd)).toEqual([false, true, false, true, false, true, false]);
  });
});
