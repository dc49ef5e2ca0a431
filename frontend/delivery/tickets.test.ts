import { describe, expect, it } from "vitest";
import { readDesk } from "./desk";
import { deploymentOf, FIRST_TICKETS, moreTickets, releaseAfter, ticketMeta, ticketPage } from "./tickets";

describe("ticket list paging", () => {
  it("17 tickets show 6, then 16, then 17, and the button goes", () => {
    const tickets = Array.from({ length: 17 }, (_, i) => i);
    const pages: [number, boolean][] = [];
    for (let shown = FIRST_TICKETS; ; shown = moreTickets(shown)) {
      const { visible, more } = ticketPage(tickets, shown);
      pages.push([visible.length, more]);
      if (!more) break;
    }
    expect(pages).toEqual([
      [6, true],
      [16, true],
      [17, false],
    ]);
    expect(ticketPage(tickets.slice(0, 6), FIRST_TICKETS).more).toBe(false);
  });
});

describe("reading the desk", () => {
  it("keeps what it can read of a hostile answer and never throws", () => {
    for (const answer of [null, "x", [], { repos: "none", releases: 3, tickets: {} }]) {
      expect(readDesk(answer)).toEqual({ repos: [], releases: [], tickets: [] });
    }
    const desk = readDesk({
      repos: [null, { name: "无编号" }, { id: 7, name: { x: 1 }, watch: "true", head: 42 }],
      releases: [{ id: "r", sha: null, at: "not a time", version: 2 }],
      tickets: [{ id: "t1", at: 1_700_000_000, status: ["open"], prompt: undefined }, { title: "无编号" }],
    });
    expect(desk.repos).toEqual([
      { id: "7", name: "", url: "", branch: "", resourceId: "", serverId: "", directory: "", watch: false, headBranch: "", head: "42", error: "" },
    ]);
    expect(desk.releases[0]).toMatchObject({ sha: "", at: null, version: "2" });
    expect(desk.tickets).toHaveLength(1);
    expect(desk.tickets[0]).toMatchObject({ at: 1_700_000_000_000, status: "", prompt: "" });
  });
});

describe("facts beside a ticket", () => {
  const desk = readDesk({
    repos: [{ id: "api", name: "skill-api" }],
    releases: [
      { id: "r4", repoId: "api", sha: "d", status: "success", at: "2027-01-03T12:00:00Z" },
      { id: "r3", repoId: "api", sha: "c", status: "observed", at: "2027-01-03T11:00:00Z" },
      { id: "r2", repoId: "web", sha: "b", status: "success", at: "2027-01-03T10:00:00Z" },
      { id: "r1", repoId: "api", sha: "a", status: "success", at: "2027-01-02T10:00:00Z" },
    ],
    tickets: [
      { id: "t1", repoId: "api", deploymentId: "r1", severity: "critical", at: "2027-01-03T09:00:00Z" },
      { id: "t2", repoId: "gone", deploymentId: "r9", at: "2027-01-03T13:00:00Z" },
    ],
  });
  const [t1, t2] = desk.tickets;

  it("the deployment, the confirmed release after the fault, the repository's name or 项目工单", () => {
    expect(deploymentOf(t1, desk.releases)?.id).toBe("r1");
    expect(releaseAfter(t1, desk.releases)?.id).toBe("r4");
    expect(deploymentOf(t2, desk.releases)).toBeUndefined();
    expect(releaseAfter(t2, desk.releases)).toBeUndefined();
    expect(ticketMeta(t1, desk.repos)).toMatch(/^\d\d\/\d\d \d\d:\d\d · skill-api · 严重$/);
    expect(ticketMeta({ ...t2, at: null }, desk.repos)).toBe("项目工单 · 警告");
  });
});
