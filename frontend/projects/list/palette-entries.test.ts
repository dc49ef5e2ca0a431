import { describe, expect, it } from "vitest";
import { serverEntries } from "../servers/palette-entries";
import { projectEntries } from "./palette-entries";

describe("palette entries from server answers", () => {
  it("gives each project and its tabs, ids encoded in the route, tags as keywords", () => {
    const entries = projectEntries({ projects: [{ project: { id: "a/b", name: "技能市场", tags: ["生产", 3] } }] });
    expect(entries[0]).toEqual({ id: "project:a/b", label: "技能市场", group: "项目", keywords: ["生产"], to: "/projects/a%2Fb" });
    expect(entries.map((e) => e.label).slice(1, 3)).toEqual(["技能市场 · 链路与资源", "技能市场 · 采集器"]);
    expect(entries.find((e) => e.label === "技能市场 · 告警")?.to).toBe("/projects/a%2Fb/alerts");
  });

  it.each<[string, unknown]>([
    ["no answer", undefined],
    ["projects not a list", { projects: "x" }],
    ["rows without a project, id or name", { projects: [null, {}, { project: { id: 7, name: "x" } }, { project: { id: "p", name: "" } }] }],
  ])("leaves out what cannot be read: %s", (_name, answer) => {
    expect(projectEntries(answer)).toEqual([]);
  });

  it("names a server by its name, else its host, found by its host too", () => {
    expect(serverEntries([{ id: "s 1", name: "hk-web-1", host: "10.0.0.1" }, { id: "s2", name: "", host: "10.0.0.2" }, { id: "", name: "x" }, "junk"])).toEqual(
      [
        { id: "server:s 1", label: "hk-web-1", group: "服务器", keywords: ["10.0.0.1"], to: "/servers/s%201" },
        { id: "server:s2", label: "10.0.0.2", group: "服务器", keywords: [], to: "/servers/s2" },
      ],
    );
    expect(serverEntries({ servers: [] })).toEqual([]);
  });
});
