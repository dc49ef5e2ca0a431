import { describe, expect, it } from "vitest";
import { gaugePoint, gaugeState, type GaugeInput } from "./gauge";

describe("gaugeState", () => {
  it.each<[string, GaugeInput, { text: string; fraction: number; tone: string; words: string }]>([
    ["beyond the danger line", { value: 95, warn: 80, crit: 90 }, { text: "95", fraction: 0.95, tone: "down", words: "已超过危险线" }],
    ["just under the warning line", { value: 79.9, warn: 80, crit: 90 }, { text: "79.9", fraction: 0.799, tone: "ok", words: "健康" }],
    ["the danger limit itself counts", { value: 90 }, { text: "90", fraction: 0.9, tone: "down", words: "已超过危险线" }],
    ["the warning limit itself counts", { value: 80 }, { text: "80", fraction: 0.8, tone: "warn", words: "接近上限" }],
    ["absent value: missing, empty arc", {}, { text: "—", fraction: 0, tone: "missing", words: "暂无数据" }],
    ["null value", { value: null }, { text: "—", fraction: 0, tone: "missing", words: "暂无数据" }],
    ["a value sent as text is not a reading", { value: "95" }, { text: "—", fraction: 0, tone: "missing", words: "暂无数据" }],
    ["NaN is not a reading", { value: NaN }, { text: "—", fraction: 0, tone: "missing", words: "暂无数据" }],
    ["max 0 counts as 100", { value: 50, max: 0 }, { text: "50", fraction: 0.5, tone: "ok", words: "健康" }],
    ["negative max counts as 100", { value: 50, max: -20 }, { text: "50", fraction: 0.5, tone: "ok", words: "健康" }],
    ["max as text counts as 100", { value: 25, max: "400" }, { text: "25", fraction: 0.25, tone: "ok", words: "健康" }],
    ["over the maximum fills the arc", { value: 1500, max: 1000, warn: 800, crit: 900 }, { text: "1,500", fraction: 1, tone: "down", words: "已超过危险线" }],
    ["below zero leaves it empty", { value: -5 }, { text: "-5", fraction: 0, tone: "ok", words: "健康" }],
    ["warn above crit: danger first", { value: 92, warn: 95, crit: 90 }, { text: "92", fraction: 0.92, tone: "down", words: "已超过危险线" }],
    ["limits as text fall back to 80 and 90", { value: 85, warn: "99", crit: "99" }, { text: "85", fraction: 0.85, tone: "warn", words: "接近上限" }],
    ["fixed decimals", { value: 42, decimals: 1 }, { text: "42.0", fraction: 0.42, tone: "ok", words: "健康" }],
  ])("%s", (_, input, expected) => {
    const state = gaugeState(input);
    expect({ text: state.text, tone: state.tone, words: state.words }).toEqual({ text: expected.text, tone: expected.tone, words: expected.words });
    expect(state.fraction).toBeCloseTo(expected.fraction, 6);
  });

  it.each<[string, GaugeInput, [number, number]]>([
    ["defaults on 100", {}, [Math.PI * 0.2, Math.PI * 0.1]],
    ["limits past the maximum sit at the right end", { max: 50 }, [0, 0]],
    ["negative limits sit at the left end", { warn: -10, crit: -1 }, [Math.PI, Math.PI]],
    ["warn above crit keeps both ticks where they belong", { warn: 95, crit: 90 }, [Math.PI * 0.05, Math.PI * 0.1]],
  ])("tick angles: %s", (_, input, [warn, crit]) => {
    const [w, c] = gaugeState(input).ticks;
    expect(w).toBeCloseTo(warn, 9);
    expect(c).toBeCloseTo(crit, 9);
    expect(Number.isFinite(w) && Number.isFinite(c)).toBe(true);
  });

  it("places points on the arc around (60, 62)", () => {
    expect(gaugePoint(Math.PI, 46)).toEqual([14, 62]);
    expect(gaugePoint(0, 46)).toEqual([106, 62]);
    expect(gaugePoint(Math.PI / 2, 46)).toEqual([60, 16]);
  });
});
