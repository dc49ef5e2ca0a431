import { describe, expect, it } from "vitest";
import type { CardWidget } from "../widgets/cards";
import { activityEntries, alertEntries, severityLabel } from "./feed";
import { laneCount } from "./lane-order";
import { trendWidget, usageWidget } from "./monitor-choice";
import { fourState, projectRows, readKpi } from "./read-overview";

describe("laneCount", () => {
  it.each([
    [0, "00"],
    [9, "09"],
    [42, "42"],
    [120, "120"],
  ])("%s → %s", (n, text) => {
    expect(laneCount(n)).toBe(text);
  });
});

const chart = (id: string, data: unknown, config: Record<string, unknown> = {}) => ({ id, type: "chart", data, config }) as unknown as CardWidget;
const breakdown = { from: 0, to: 1, step: 3600, sources: [] };

describe("monitor row choice", () => {
  it.each<[string, CardWidget[], string | undefined]>([
    ["a chart with a breakdown", [chart("a", { breakdown })], "a"],
    ["a chart whose series give a kind is no usage chart", [chart("a", { breakdown }, { series: [{ metric: "m", kind: "bar" }] })], undefined],
    ["series without kinds", [chart("a", { breakdown }, { series: [{ metric: "m" }] })], "a"],
    ["a chart with display code", [chart("a", {}, { view: { code: "x" } })], "a"],
    // The row reads the widget it chose, not merely the first chart.
    ["the usage chart after a plain chart", [chart("plain", {}), chart("usage", { breakdown })], "usage"],
    ["a breakdown on another widget type", [{ id: "s", type: "stat", data: { breakdown }, config: {} } as unknown as CardWidget], undefined],
    ["a breakdown that is not an object", [chart("a", { breakdown: "yes" })], undefined],
  ])("%s", (_, board, id) => {
    expect(usageWidget(board)?.id).toBe(id);
  });

  it("draws the first chart in the trend when there is no usage chart", () => {
    expect(trendWidget([{ id: "s", type: "stat" } as unknown as CardWidget, chart("c", {})])?.id).toBe("c");
  });
});

describe("the lower row", () => {
  const names = new Map([["p1", "官网"]]);
  it("links each entry to its project, or to the projects list as 全局", () => {
    const entries = activityEntries(
      {
        activity: [
          { id: "a", projectId: "p1", kind: "task", text: "t", at: "2026-01-01T00:00:00Z" },
          { id: "b", projectId: "", kind: "alert", text: "g" },
          { id: "c", projectId: "gone/1", kind: "deploy", text: "u" },
          ...Array.from({ length: 5 }, (_, i) => ({ id: "x" + i, projectId: "", kind: "action", text: "" })),
        ],
      },
      names,
    );
    expect(entries).toHaveLength(6);
    expect(entries.slice(0, 3).map((e) => [e.to, e.where, e.icon])).toEqual([
      ["/projects/p1", "官网", "task"],
      ["/projects", "全局", "alert"],
      ["/projects/gone%2F1", "全局", "project"],
    ]);
  });

  it.each([
    ["critical", "严重"],
    ["warning", "警告"],
    ["info", "提示"],
    [undefined, "提示"],
  ])("severity %s reads %s", (severity, label) => {
    expect(severityLabel(severity)).toBe(label);
  });

  it("names an alert's project or 全局", () => {
    const alerts = alertEntries(
      {
        alerts: [
          { id: "1", projectId: "p1", severity: "critical", title: "t" },
          { id: "2", severity: "notice" },
        ],
      },
      names,
    );
    expect(alerts.map((a) => [a.where, a.severity, a.critical])).toEqual([
      ["官网", "严重", true],
      ["全局", "提示", false],
    ]);
  });
});

describe("reading malformed overview answers", () => {
  it.each([
    ["projects not a list", { projects: { a: 1 } }, []],
    ["junk rows", { projects: [null, 3, "x", { status: "burning", project: { id: "p", name: 7 } }] }, [["p", "p", "unknown"]]],
    ["no answer", null, []],
  ])("%s", (_, answer, rows) => {
    expect(projectRows(answer).map((r) => [r.id, r.name, r.status])).toEqual(rows);
  });

  it("leaves out counts that are not numbers", () => {
    expect(readKpi({ kpi: { projects: "3", openAlerts: Number.NaN, projectStatus: [], serverStatus: { ok: 2 }, servers: 3 } })).toMatchObject({
      projects: undefined,
      openAlerts: undefined,
      projectStatus: { ok: undefined },
      servers: 3,
      serversOk: 2,
    });
  });

  it.each([
    ["ok", "ok"],
    ["firing", "unknown"],
    [undefined, "unknown"],
  ])("status %s counts as %s", (status, shown) => {
    expect(fourState(status)).toBe(shown);
  });
});
