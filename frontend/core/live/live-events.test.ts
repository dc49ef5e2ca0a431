import { describe, expect, it } from "vitest";
import { routeEvent, type LiveActions, type LiveContext } from "./live-events";

const ctx = (over: Partial<{ hidden: boolean; liveProjects: string[]; liveServers: string[] }> = {}): LiveContext => ({
  pageHidden: () => over.hidden ?? false,
  hasLiveProject: (id) => (over.liveProjects ?? []).includes(id),
  hasLiveServer: (id) => (over.liveServers ?? []).includes(id),
});

const none: LiveActions = { slow: [], fast: [] };

describe("routeEvent", () => {
  it.each<[string, unknown, LiveContext, LiveActions]>([
    ["metrics", { type: "metrics", data: { projectId: "p1" } }, ctx(), { slow: [["overview"], ["project", "p1"]], fast: [] }],
    ["metrics of a live project page", { type: "metrics", data: { projectId: "p1" } }, ctx({ liveProjects: ["p1"] }), { slow: [["overview"]], fast: [] }],
    [
      "metrics of a live project, page hidden",
      { type: "metrics", data: { projectId: "p1" } },
      ctx({ hidden: true, liveProjects: ["p1"] }),
      { slow: [["overview"], ["project", "p1"]], fast: [] },
    ],
    [
      "metrics of another project than the live one",
      { type: "metrics", data: { projectId: "p2" } },
      ctx({ liveProjects: ["p1"] }),
      { slow: [["overview"], ["project", "p2"]], fast: [] },
    ],
    ["metrics without a project", { type: "metrics", data: {} }, ctx(), { slow: [["overview"], ["project", undefined]], fast: [] }],
    [
      "collector with a server",
      { type: "collector", data: { projectId: "p1", id: "c9", serverId: "s1" } },
      ctx(),
      { slow: [["overview"], ["project", "p1"], ["monitor-history", "c9"], ["cpu-history", "p1"], ["servers"]], fast: [] },
    ],
    [
      "collector of a live server",
      { type: "collector", data: { projectId: "p1", id: "c9", serverId: "s1" } },
      ctx({ liveProjects: ["p1"], liveServers: ["s1"] }),
      { slow: [["overview"], ["monitor-history", "c9"], ["cpu-history", "p1"]], fast: [] },
    ],
    ["task", { type: "task", data: { projectId: "p1" } }, ctx(), { slow: [], fast: [["overview"], ["project", "p1"], ["tasks", "p1"]] }],
    [
      "alert firing for the first time",
      { type: "alert", data: { projectId: "p1", status: "firing", count: 1, title: "CPU 过高" } },
      ctx(),
      { slow: [], fast: [["overview"], ["alerts"], ["project", "p1"]], alertToast: "告警：CPU 过高", alert: { id: "", projectId: "p1" } },
    ],
    [
      "alert firing for the first time, with its id",
      { type: "alert", data: { id: "al_7", status: "firing", count: 1, title: "x" } },
      ctx(),
      { slow: [], fast: [["overview"], ["alerts"], ["project", undefined]], alertToast: "告警：x", alert: { id: "al_7", projectId: undefined } },
    ],
    [
      "alert firing again",
      { type: "alert", data: { projectId: "p1", status: "firing", count: 2, title: "CPU 过高" } },
      ctx(),
      { slow: [], fast: [["overview"], ["alerts"], ["project", "p1"]] },
    ],
    [
      "alert resolved",
      { type: "alert", data: { status: "resolved", count: 1, title: "x" } },
      ctx(),
      { slow: [], fast: [["overview"], ["alerts"], ["project", undefined]] },
    ],
    [
      'alert with count "1" as text',
      { type: "alert", data: { status: "firing", count: "1", title: "x" } },
      ctx(),
      { slow: [], fast: [["overview"], ["alerts"], ["project", undefined]] },
    ],
    ["activity", { type: "activity", data: { projectId: "p1" } }, ctx(), { slow: [], fast: [["activity"]] }],
    ["changed external keys", { type: "changed", data: { kind: "external-keys" } }, ctx(), { slow: [], fast: [["external-keys"]] }],
    [
      "changed anything else",
      { type: "changed", data: { kind: "settings" } },
      ctx(),
      { slow: [], fast: [["overview"], ["project"], ["servers"], ["channels"], ["settings"], ["alerts"]] },
    ],
    ["an unknown type", { type: "hello", data: {} }, ctx(), none],
    ["no type", { data: { projectId: "p1" } }, ctx(), none],
    ["not an object", "metrics", ctx(), none],
    ["null", null, ctx(), none],
    ["data that is not an object", { type: "task", data: "p1" }, ctx(), { slow: [], fast: [["overview"], ["project", undefined], ["tasks", undefined]] }],
    [
      "a project id that is not text",
      { type: "task", data: { projectId: { $gt: "" } } },
      ctx(),
      { slow: [], fast: [["overview"], ["project", undefined], ["tasks", undefined]] },
    ],
  ])("%s", (_name, event, context, expected) => {
    expect(routeEvent(event, context)).toEqual(expected);
  });
});
