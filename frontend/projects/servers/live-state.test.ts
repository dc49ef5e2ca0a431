import { describe, expect, it } from "vitest";
import { isLiveNow, liveClock, liveCounts, liveText, liveTitle, type LiveCounts } from "./live-state";

const counts = (total: number, fresh: number): LiveCounts => ({ total, fresh, lastRun: "2026-03-10T06:17:42Z" });

describe("live text", () => {
  it.each([
    ["before any answer", null, null, "采集中", false],
    ["no collector can sample live", null, counts(0, 0), "无主动采集", false],
    ["every collector fresh", null, counts(3, 3), "LIVE", true],
    ["some collectors behind", null, counts(3, 2), "采样延迟", false],
    ["unsupported", "unsupported", counts(3, 3), "定时采集", false],
    ["broken", "broken", counts(3, 3), "连接中断", false],
  ] as const)("%s", (_, failure, live, text, on) => {
    expect(liveText(failure, live)).toBe(text);
    expect(isLiveNow(failure, live)).toBe(on);
  });

  it("explains the counts in its tooltip, and shows only the text on failure", () => {
    expect(liveTitle(null, counts(3, 2))).toBe("每 5 秒刷新当前读数，历史曲线按采集器周期记录。近期已更新 2/3 个采集器");
    expect(liveTitle("broken", counts(3, 2))).toBe("连接中断");
  });

  it("leaves the clock empty while nothing is fresh or the time is unreadable", () => {
    expect(liveClock(counts(3, 1))).toMatch(/^\d\d:\d\d:\d\d$/);
    expect(liveClock(counts(3, 0))).toBe("");
    expect(liveClock({ total: 1, fresh: 1, lastRun: "gestern" })).toBe("");
  });
});

describe("which answers count", () => {
  it.each([
    ["this server's live answer", { server: { id: "s1" }, live: { total: 2, fresh: 1, lastRun: "x" } }, { total: 2, fresh: 1, lastRun: "x" }],
    ["another server's", { server: { id: "s2" }, live: { total: 2, fresh: 2 } }, null],
    ["without live", { server: { id: "s1" } }, null],
    ["a project's live answer", { summary: { project: { id: "s1" } }, live: { total: 1, fresh: 1 } }, null],
    ["a bare acknowledgement", { ok: true }, null],
    ["wrongly typed counts read as 0", { server: { id: "s1" }, live: { total: "3", fresh: null } }, { total: 0, fresh: 0, lastRun: "" }],
  ])("%s", (_, answer, expected) => {
    expect(liveCounts(answer, "s1")).toEqual(expected);
  });
});
