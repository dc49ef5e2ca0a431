import { describe, expect, it } from "vitest";
import { alertBadge, isActiveLink, isAgentPath, projectIdFromPath } from "./nav-items";

describe("frame addresses", () => {
  it.each([
    ["/projects/abc", "abc"],
    ["/projects/abc/", "abc"],
    ["/projects/abc/alerts", "abc"],
    ["/projects/%E5%95%86%E5%9F%8E", "商城"],
    ["/projects/%E5", "%E5"],
    ["/projects", null],
    ["/projects/", null],
    ["/servers/abc", null],
  ])("%s is project %s", (path, id) => {
    expect(projectIdFromPath(path)).toBe(id);
  });

  it.each([
    ["/", "/", true],
    ["/", "/projects", false],
    ["/projects", "/projects/abc/tasks", true],
    ["/projects", "/projectsx", false],
    ["/agent", "/agent", true],
    ["/agent", "/external-agent", false],
  ])("link %s is active on %s: %s", (to, path, active) => {
    expect(isActiveLink(to, path)).toBe(active);
  });

  it.each([
    ["/agent", true],
    ["/projects/abc/agent", true],
    ["/projects/abc/agent/", true],
    ["/external-agent", false],
    ["/projects/agent-x", false],
  ])("%s is an Agent page: %s", (path, agent) => {
    expect(isAgentPath(path)).toBe(agent);
  });

  it.each([
    [true, 4, { kpi: { openAlerts: 9 } }, 4],
    [true, undefined, { kpi: { openAlerts: 9 } }, 0],
    [false, 4, { kpi: { openAlerts: 9 } }, 9],
    [false, undefined, undefined, 0],
    [false, undefined, { kpi: { openAlerts: "3" } }, 0],
  ])("badge on a project page %s with count %s and overview %o is %i", (onProject, count, overview, badge) => {
    expect(alertBadge(onProject, count, overview)).toBe(badge);
  });
});
