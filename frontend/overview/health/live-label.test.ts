import { describe, expect, it } from "vitest";
import { badgeSummary, badgeTitle, liveSummary, type LiveRead } from "./live-label";

const NOW = Date.parse("2026-01-01T12:00:00Z");
const iso = (msAgo: number) => new Date(NOW - msAgo).toISOString();

const read = (over: Partial<LiveRead> = {}): LiveRead => ({ failed: false, paused: false, updatedAt: NOW - 1000, data: undefined, ...over });
const live = (total: number, fresh: number, lastRun = "", over: Partial<LiveRead> = {}) =>
  read({ data: { server: {}, live: { total, fresh, lastRun } }, ...over });

describe("live label", () => {
  it.each([
    ["a fresh server", [live(3, 2)], "LIVE"],
    ["a run within 30 s, none fresh", [live(3, 0, iso(20_000))], "LIVE"],
    ["a run long ago", [live(3, 0, iso(90_000))], "等待采样"],
    // a failed, paused or stale read is broken; other servers' fresh collectors make it partial
    ["a failed read beside a fresh one", [read({ failed: true }), live(2, 2)], "部分中断"],
    ["a failed read alone", [read({ failed: true })], "连接中断"],
    ["a paused read", [read({ paused: true, data: { live: { total: 1, fresh: 1 } } })], "连接中断"],
    ["an answer older than 30 s", [live(2, 2, iso(1000), { updatedAt: NOW - 31_000 })], "连接中断"],
    ["a stale answer beside a fresh server", [live(2, 2, iso(1000), { updatedAt: NOW - 31_000 }), live(1, 1)], "部分中断"],
    ["a read still pending", [read(), live(2, 0)], "采集中"],
    // an answer from the detail read has no live part: scheduled collection
    ["an answer without live", [read({ data: { server: {} } })], "定时采集"],
    ["collectors that never ran", [live(4, 0)], "等待采样"],
    ["no collectors at all", [live(0, 0)], "无主动采集"],
    ["no servers", [], "无主动采集"],
  ])("%s → %s", (_name, reads, label) => {
    expect(liveSummary(reads, NOW).label).toBe(label);
  });

  it("adds up the live counts and keeps the newest run of servers with collectors", () => {
    const summary = liveSummary([live(3, 1, iso(5000)), live(2, 2, iso(40_000)), live(0, 0, iso(1000)), live(1, 0, "not a time")], NOW);
    expect(summary).toEqual({ label: "LIVE", fresh: 3, total: 6, newest: NOW - 5000 });
    expect(badgeTitle(summary)).toBe("每 15 秒刷新，服务器与容器已更新 3/6 个采集器。流量趋势读取已记录的数据。");
  });

  it("counts that are not numbers count nothing", () => {
    expect(liveSummary([read({ data: { live: { total: "3", fresh: null, lastRun: 7 } } })], NOW)).toEqual({
      label: "无主动采集",
      fresh: 0,
      total: 0,
      newest: null,
    });
  });

  it.each([
    [{ failed: true, loading: false }, "连接中断"],
    [{ failed: false, loading: true }, "采集中"],
    [{ failed: false, loading: false }, "LIVE"],
  ])("badge with the base reads %j → %s", (base, label) => {
    expect(badgeSummary(base, [live(1, 1)], NOW).label).toBe(label);
  });
});
