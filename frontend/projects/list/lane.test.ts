import { describe, expect, it } from "vitest";
import { laneDelay, lanePills, latestLine } from "./lane";
import { laneRow, laneRows } from "./lane-row";
import { row } from "./test-rows";

describe("lanePills", () => {
  it.each([
    [{ openAlerts: 0, failedTasks: 0, status: "warn" }, [{ kind: "status", status: "warn", text: "注意" }]],
    [
      { openAlerts: 2, failedTasks: 1, status: "down" },
      [
        { kind: "alerts", text: "2 告警" },
        { kind: "tasks", text: "1 任务失败" },
      ],
    ],
    [{ openAlerts: 0, failedTasks: 3, status: "down" }, [{ kind: "tasks", text: "3 任务失败" }]],
  ] as const)("%o gives %o", (counts, pills) => {
    expect(lanePills(row("p", counts))).toEqual(pills);
  });
});

describe("latestLine", () => {
  const now = Date.parse("2026-12-22T12:00:00Z");
  it.each([
    [{ lastActivity: { at: "2026-12-22T11:55:00Z", text: "部署完成" } }, { text: "5 分钟前 · 部署完成", title: "部署完成" }],
    [{ lastActivity: null, collectors: [{ id: "c", resourceId: "r", status: "ok" }] }, { text: "1 个采集器" }],
    [{ lastActivity: null }, { text: "0 个采集器" }],
  ])("%o reads %o", (fields, line) => {
    expect(latestLine(row("p", fields), now)).toEqual(line);
  });
});

describe("laneDelay", () => {
  it.each([
    [0, 0],
    [1, 45],
    [10, 450],
    // it stops growing after the eleventh lane
    [11, 450],
    [250, 450],
    [-1, 0],
    [Number.NaN, 0],
  ])("lane %d waits %d ms", (index, ms) => {
    expect(laneDelay(index)).toBe(ms);
  });
});

describe("laneRow", () => {
  it("reads a well-formed row", () => {
    expect(
      laneRow({
        project: { id: "p1", name: "技能市场", description: "商店", tags: ["生产"] },
        status: "down",
        resources: [{ id: "r1", kind: "cdn", name: "CDN", provider: "edgeone" }],
        collectors: [{ id: "c1", resourceId: "r1", status: "ok" }],
        openAlerts: 2,
        tasks24h: { failed: 1 },
        pinnedData: [{ id: "w1" }],
        lastActivity: { at: "2026-12-22T11:55:00Z", text: "部署完成" },
      }),
    ).toMatchObject({
      id: "p1",
      name: "技能市场",
      description: "商店",
      tags: ["生产"],
      status: "down",
      resources: [{ id: "r1", kind: "cdn", provider: "edgeone" }],
      collectors: [{ id: "c1", resourceId: "r1", status: "ok" }],
      openAlerts: 2,
      failedTasks: 1,
      pinnedData: [{ id: "w1" }],
      lastActivity: { at: "2026-12-22T11:55:00Z", text: "部署完成" },
    });
  });

  it.each([
    // tags not a list, counts as texts or negative, an unknown status, absent tasks
    [
      { project: { id: "p", tags: "生产" }, openAlerts: "3", tasks24h: { failed: -2 }, status: "firing" },
      { tags: [], openAlerts: 0, failedTasks: 0, status: "unknown" },
    ],
    [
      { project: { id: "p", name: 7 }, openAlerts: Number.NaN, resources: "none", collectors: [null, 3], pinnedData: {} },
      { name: "p", openAlerts: 0, resources: [], collectors: [], pinnedData: [] },
    ],
    [{ project: { id: "p" }, lastActivity: { at: 0, text: "x" } }, { lastActivity: null }],
  ])("reads %o as %o", (raw, expected) => {
    expect(laneRow(raw)).toMatchObject(expected);
  });

  it("gives the same clean record for the same row object, so an unchanged refresh renders nothing", () => {
    const raw = { project: { id: "p" } };
    expect(laneRow(raw)).toBe(laneRow(raw));
  });

  it("leaves out rows without an id and repeated ids", () => {
    expect(
      laneRows([
        null,
        { project: {} },
        { project: { id: "" } },
        { project: { id: "a" } },
        { project: { id: "a", name: "again" } },
        { project: { id: "b" } },
      ]).map((r) => [r.id, r.name]),
    ).toEqual([
      ["a", "a"],
      ["b", "b"],
    ]);
    expect(laneRows("not a list")).toEqual([]);
  });
});
