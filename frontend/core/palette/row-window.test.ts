import { describe, expect, it } from "vitest";
import { rowWindow, scrollToRow, type RowGeometry } from "./row-window";

// 50 rows of 36 px under 6 px of padding, 14 rows' worth of view: the palette's own sizes.
const list: RowGeometry = { count: 50, rowHeight: 36, pad: 6, viewHeight: 504 };
const range = (from: number, to: number) => Array.from({ length: to - from + 1 }, (_, i) => from + i);

describe("the rows in the page", () => {
  it.each<[string, RowGeometry, number, number, number, number[]]>([
    // name, geometry, scrollTop, active, margin, rows
    ["at the top: the rows in view and the margin below", list, 0, 0, 2, range(0, 15)],
    ["scrolled: the margin above too", list, 6 + 10 * 36, 12, 2, range(8, 25)],
    ["a row half in view at the top is in", list, 6 + 10 * 36 + 18, 12, 0, range(10, 24)],
    ["at the bottom: never past the last row", list, 6 + 50 * 36 + 6 - 504, 49, 3, range(33, 49)],
    ["the active row below the window is added last", list, 0, 49, 2, [...range(0, 15), 49]],
    ["the active row above the window is added first", list, 6 + 30 * 36, 3, 2, [3, ...range(28, 45)]],
    ["no active row (-1) adds nothing", list, 0, -1, 0, range(0, 13)],
    ["fewer rows than the view holds", { ...list, count: 3 }, 0, 0, 2, [0, 1, 2]],
    ["no rows", { ...list, count: 0 }, 0, 0, 2, []],
    ["an unmeasured view (0 px) still holds the margin and the active row", { ...list, viewHeight: 0 }, 0, 7, 2, [0, 1, 7]],
    ["a scroll offset past the end (an old one, rows since gone) keeps the active row", { ...list, count: 5 }, 1000, 0, 2, [0]],
    ["a negative offset (elastic scrolling) counts as the top", list, -40, 0, 0, range(0, 13)],
  ])("%s", (_name, geometry, scrollTop, active, margin, rows) => {
    expect(rowWindow(geometry, scrollTop, active, margin)).toEqual(rows);
  });
});

describe("scrolling a row into view", () => {
  it.each<[string, number, number, number]>([
    // name, scrollTop, row, new scrollTop
    ["a row in view does not move the list", 0, 5, 0],
    ["the first row scrolls to the very top, padding and all", 6 + 20 * 36, 0, 0],
    ["a row above the view comes to its top edge", 6 + 20 * 36, 10, 10 * 36],
    ["a row below the view comes to its bottom edge", 0, 14, 15 * 36 + 12 - 504],
    ["the last row scrolls to the very bottom", 0, 49, 50 * 36 + 12 - 504],
    ["the row just below the view moves the list by one row", 15 * 36 + 12 - 504, 15, 16 * 36 + 12 - 504],
  ])("%s", (_name, scrollTop, row, expected) => {
    expect(scrollToRow(list, scrollTop, row)).toBe(expected);
  });

  it("a view shorter than a row shows the row's top", () => {
    expect(scrollToRow({ ...list, viewHeight: 20 }, 0, 3)).toBe(3 * 36);
  });
});
