import { describe, expect, it } from "vitest";
import { alertState, branchLine, releaseLabel, severityLabel, ticketStatus, ticketTime } from "./labels";

const HEAD = "9f3c2a17d4e8b6051c2d";

describe("delivery labels", () => {
  it.each([
    [{ version: "v1.8.2", sha: "e27d9c4b1a0f8e6d" }, "v1.8.2 · e27d9c4b"],
    [{ version: "", sha: "e27d9c4b1a0f8e6d" }, "e27d9c4b"],
    [{ version: "v2", sha: "" }, "v2"],
    [{ version: "", sha: "" }, "—"],
    [undefined, "暂无成功部署"],
  ])("release %j → %s", (release, label) => {
    expect(releaseLabel(release)).toBe(label);
  });

  it.each([
    [{ headBranch: "release", branch: "main", head: HEAD }, "release · 9f3c2a17"],
    [{ headBranch: "", branch: "main", head: HEAD }, "main · 9f3c2a17"],
    [{ headBranch: "", branch: "main", head: "" }, "main"],
    [{ headBranch: "", branch: "", head: HEAD }, "分离 HEAD · 9f3c2a17"],
    [{ headBranch: "", branch: "", head: "" }, "分支待确认"],
  ])("branch of %j → %s", (repo, line) => {
    expect(branchLine(repo)).toBe(line);
  });

  it("names statuses, severities and alert states, unknown values included", () => {
    expect(["open", "working", "verifying", "resolved", "later", ""].map((s) => ticketStatus(s))).toEqual([
      { label: "待处理", tone: "warn" },
      { label: "修复中", tone: "accent" },
      { label: "待验证", tone: "accent" },
      { label: "已解决", tone: "ok" },
      { label: "later", tone: "unknown" },
      { label: "—", tone: "unknown" },
    ]);
    expect(["critical", "info", "warning", "fatal"].map(severityLabel)).toEqual(["严重", "提示", "警告", "警告"]);
    expect(["resolved", "acked", "firing"].map(alertState)).toEqual(["已恢复", "已确认", "告警中"]);
  });

  it("writes a ticket's time as two-digit month, day, hour and minute", () => {
    expect(ticketTime(new Date(2027, 0, 3, 9, 5).getTime())).toBe("01/03 09:05");
    expect(ticketTime(new Date(2027, 10, 23, 22, 52).getTime())).toBe("11/23 22:52");
    expect(ticketTime(null)).toBe("");
  });
});
