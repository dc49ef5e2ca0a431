import { describe, expect, it } from "vitest";
import { countsView, meterView } from "./progress";

const widths = (data: unknown) => countsView(data).segments.map((s) => [s.status, Math.round(s.width * 100) / 100]);

describe("countsView", () => {
  it("8 successes, 2 failures, 1 running of 20 expected: 40 %, 10 %, 5 % and a completion of 40 %", () => {
    const view = countsView({ counts: { success: 8, failed: 2, running: 1, queued: 0, cancelled: 0, total: 11 }, expected: 20 });
    expect(widths({ counts: { success: 8, failed: 2, running: 1, total: 11 }, expected: 20 })).toEqual([
      ["success", 40],
      ["failed", 10],
      ["running", 5],
    ]);
    expect(view).toMatchObject({ success: 8, failed: 2, total: 20, barLabel: "完成 10/20", completion: "40%" });
    expect(view.segments.map((s) => s.color)).toEqual(["var(--ok)", "var(--down)", "var(--s1)"]);
  });

  it.each<[string, unknown, [string, number][], string]>([
    ["missing data", undefined, [], "0%"],
    ["counts that are not an object", { counts: "many" }, [], "0%"],
    ["counts as text count as none", { counts: { success: "8", failed: 2, total: 4 } }, [["failed", 50]], "0%"],
    // the bar shares out what was counted instead of running past its end
    [
      "counts above the total",
      { counts: { success: 8, failed: 4, total: 6 } },
      [
        ["success", 66.67],
        ["failed", 33.33],
      ],
      "133%",
    ],
    [
      "queued tasks take the fourth segment",
      { counts: { success: 1, queued: 3, total: 4 } },
      [
        ["success", 25],
        ["queued", 75],
      ],
      "25%",
    ],
    ["a negative expected total", { counts: { success: 1, total: 2 }, expected: -5 }, [["success", 50]], "50%"],
  ])("%s", (_, data, segments, completion) => {
    expect(widths(data)).toEqual(segments);
    const view = countsView(data);
    expect(view.completion).toBe(completion);
    expect(JSON.stringify(view)).not.toMatch(/NaN|null|Infinity/);
  });
});

describe("meterView", () => {
  it.each<[string, unknown, unknown, { value: string; max: string; fraction: number }]>([
    ["half full", { value: 50, max: 100 }, undefined, { value: "50", max: "100", fraction: 0.5 }],
    ["over the maximum", { value: 150, max: 100 }, undefined, { value: "150", max: "100", fraction: 1 }],
    ["maximum 0: an empty bar", { value: 5, max: 0 }, undefined, { value: "5", max: "0", fraction: 0 }],
    ["negative maximum: an empty bar", { value: 5, max: -10 }, undefined, { value: "5", max: "-10", fraction: 0 }],
    ["no maximum", { value: 5 }, undefined, { value: "5", max: "—", fraction: 0 }],
    ["values as text", { value: "5", max: "10" }, undefined, { value: "—", max: "—", fraction: 0 }],
    ["fixed decimals", { value: 1.5, max: 4 }, 2, { value: "1.50", max: "4.00", fraction: 0.375 }],
    ["missing data", undefined, undefined, { value: "—", max: "—", fraction: 0 }],
  ])("%s", (_, data, decimals, expected) => {
    expect(meterView(data, decimals)).toEqual(expected);
  });
});
