import { describe, expect, it } from "vitest";
import { initialMonitorState, logPage, monitorReducer, type MonitorAction } from "./monitor-state";

const logs = Array.from({ length: 30 }, (_, i) => i);

describe("collection log paging", () => {
  it.each<[string, MonitorAction[], number, boolean]>([
    ["12 rows at first", [], 12, true],
    ["each press adds 12", [{ type: "more" }], 24, true],
    ["until all 30 show", [{ type: "more" }, { type: "more" }], 30, false],
    ["a range change shows 12 again", [{ type: "more" }, { type: "range", range: "7d" }], 12, true],
    ["a series change keeps the rows", [{ type: "more" }, { type: "series", series: "cpu" }], 24, true],
  ])("%s", (_name, actions, shown, more) => {
    const state = actions.reduce(monitorReducer, initialMonitorState);
    const page = logPage(logs, state.visibleLogs);
    expect(page.shown).toHaveLength(shown);
    expect(page.more).toBe(more);
  });

  it("starts at 24 hours on memory and remembers a new range", () => {
    expect(initialMonitorState).toEqual({ range: "24h", series: "memory", visibleLogs: 12 });
    expect(monitorReducer(initialMonitorState, { type: "range", range: "1h" }).range).toBe("1h");
  });
});
