import { describe, expect, it } from "vitest";
import { acceptsLive, liveClock, liveReading, liveView } from "./live-view";

const at = "2026-03-01T09:05:07+08:00";
const clock = liveClock(at);

describe("liveView", () => {
  it.each([
    { name: "nothing yet", failure: undefined, answer: {}, text: "采集中", live: false, time: undefined },
    { name: "all fresh", failure: undefined, answer: { live: { total: 3, fresh: 3, lastRun: at } }, text: "LIVE", live: true, time: "5s " + clock },
    { name: "some stale", failure: undefined, answer: { live: { total: 3, fresh: 2, lastRun: at } }, text: "采样延迟", live: false, time: "5s " + clock },
    {
      name: "none fresh: the time stays empty",
      failure: undefined,
      answer: { live: { total: 3, fresh: 0, lastRun: at } },
      text: "采样延迟",
      live: false,
      time: "5s ",
    },
    {
      name: "nothing samples live",
      failure: undefined,
      answer: { live: { total: 0, fresh: 0, lastRun: at } },
      text: "无主动采集",
      live: false,
      time: undefined,
    },
    // malformed readings never show a broken figure
    {
      name: "fresh above total",
      failure: undefined,
      answer: { live: { total: 2, fresh: 5, lastRun: at } },
      text: "采样延迟",
      live: false,
      time: "5s " + clock,
    },
    { name: "no fields", failure: undefined, answer: { live: {} }, text: "无主动采集", live: false, time: undefined },
    { name: "a bad last run", failure: undefined, answer: { live: { total: 1, fresh: 1, lastRun: "soon" } }, text: "LIVE", live: true, time: "5s " },
    { name: "unsupported", failure: "unsupported", answer: { live: { total: 3, fresh: 3, lastRun: at } }, text: "定时采集", live: false, time: undefined },
    { name: "broken connection", failure: "down", answer: {}, text: "连接中断", live: false, time: undefined },
  ] as const)("$name", ({ failure, answer, text, live, time }) => {
    const view = liveView(failure, liveReading(answer));
    expect(view.text).toBe(text);
    expect(view.live).toBe(live);
    expect(view.time?.label).toBe(time);
  });

  it("explains the readings in its tooltip, and names the failure otherwise", () => {
    expect(liveView(undefined, { total: 3, fresh: 2 }).title).toBe("每 5 秒刷新当前读数，历史曲线按采集器周期记录。近期已更新 2/3 个采集器");
    expect(liveView(undefined, undefined).title).toBe("采集中");
    expect(liveView("down", { total: 3, fresh: 2 }).title).toBe("连接中断");
  });

  it("reads the last run as a 24-hour local clock", () => {
    expect(clock).toMatch(/^\d\d:05:07$/);
    expect(liveClock(undefined)).toBe("");
  });
});

describe("acceptsLive", () => {
  const live = { total: 1, fresh: 1, lastRun: at };
  it.each([
    [{ live, summary: { project: { id: "p1" } } }, "p1", true],
    [{ live, summary: { project: { id: "p2" } } }, "p1", false],
    // `server` decides when present
    [{ live, server: { id: "s1" }, summary: { project: { id: "p1" } } }, "s1", true],
    [{ live, server: { id: "s2" } }, "s1", false],
    // no live part, or not an answer at all
    [{ summary: { project: { id: "p1" } } }, "p1", false],
    [{ live: "yes", summary: { project: { id: "p1" } } }, "p1", false],
    ["ok", "p1", false],
    [null, "p1", false],
  ])("%j for %s: %s", (answer, id, accepted) => {
    expect(acceptsLive(answer, id)).toBe(accepted);
  });

  it.each([
    [{ live, server: { id: "s1" } }, true],
    [{ live, server: { id: "s2" } }, false],
    // a project's answer that happens to carry the same id is not this server's
    [{ live, summary: { project: { id: "s1" } } }, false],
    [{ server: { id: "s1" } }, false],
  ])("a server's live answer %j counts for s1: %s", (answer, accepted) => {
    expect(acceptsLive(answer, "s1", "server")).toBe(accepted);
  });
});
