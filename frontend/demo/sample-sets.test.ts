import { describe, expect, it } from "vitest";
import type { Alert } from "../core/types/alert";
import type { Overview } from "../core/types/overview";
import type { Task } from "../core/types/task";
import type { Widget } from "../core/types/widget";
import { iso } from "./clock";
import { NOW, testBackend } from "./test-backend";

const ago = (seconds: number) => iso(NOW - seconds);

describe("sample sets", () => {
  it("hold four projects with their fixed statuses, resources and collectors", async () => {
    const { projects, kpi } = (await testBackend().get("/api/overview")) as Overview;
    expect(projects.map((p) => [p.project.id, p.status, p.resources.length, p.collectors.length])).toEqual([
      ["prj_skills", "down", 6, 6],
      ["prj_docs", "ok", 3, 2],
      ["prj_gateway", "warn", 3, 3],
      ["prj_brand", "ok", 3, 2],
    ]);
    expect(projects.flatMap((p) => p.resources.map((r) => r.kind)).sort()).toEqual(
      [
        "cdn",
        "frontend",
        "backend",
        "container",
        "container",
        "server",
        "cdn",
        "backend",
        "database",
        "backend",
        "container",
        "server",
        "frontend",
        "storage",
        "cdn",
      ].sort(),
    );
    expect(kpi).toMatchObject({ servers: 3, serverStatus: { ok: 2, warn: 1 }, openAlerts: 2, criticalAlerts: 1, collectors: { ok: 12, warn: 1, total: 13 } });
    expect(projects[0].resources.find((r) => r.kind === "server")!.projectIds).toEqual(["prj_skills", "prj_gateway"]);
  });

  it("time collectors by project and keep them at a five-minute period", async () => {
    const backend = testBackend();
    const lastRuns: Record<string, number> = { prj_skills: 64, prj_docs: 120, prj_gateway: 40, prj_brand: 210 };
    for (const c of backend.state.collectors) {
      expect(c).toMatchObject({ lastRun: ago(lastRuns[c.projectId]), interval: 300, enabled: true, lastDurationMs: 380, failCount: 0 });
      expect([c.status, c.message]).toEqual([c.lastStatus, c.lastMessage]);
    }
    const types = new Set(backend.state.collectors.map((c) => c.type));
    expect([...types].sort()).toEqual(["command", "docker", "http", "server", "ssh_command"]);
    for (const docker of backend.state.collectors.filter((c) => c.type === "docker")) {
      expect(docker.lastValues).toEqual(expect.objectContaining({ cpu_pct: expect.any(Number), mem_pct: expect.any(Number), mem_mb: expect.any(Number) }));
      expect(docker.config.serverId).toEqual(expect.any(String));
    }
  });

  it("hold 14 skill tasks with one failure, one running and one queued", async () => {
    const tasks = (await testBackend().get("/api/tasks?project=prj_skills")) as Task[];
    expect(tasks).toHaveLength(14);
    const byIndex = (i: number) => tasks.find((t) => t.externalId === `skill-${121700 + i}`)!;
    expect([3, 12, 13, 0].map((i) => [byIndex(i).status, byIndex(i).progress])).toEqual([
      ["failed", 38],
      ["running", 64],
      ["queued", 0],
      ["success", 100],
    ]);
    const c = (i: number) => (14 - i) * 2900 + 400;
    expect(byIndex(3)).toMatchObject({ group: "skill", updatedAt: ago(c(3)), startedAt: ago(c(3) + 600), finishedAt: ago(c(3)) });
    expect(byIndex(12)).not.toHaveProperty("finishedAt");
    expect(tasks[0].externalId).toBe("skill-121713");
  });

  it("hold three alerts with their times", async () => {
    const alerts = (await testBackend().get("/api/alerts")) as Alert[];
    expect(alerts.map((a) => [a.projectId, a.severity, a.status, a.count, a.source.split(":")[0], a.createdAt, a.updatedAt])).toEqual([
      ["prj_skills", "critical", "firing", 1, "task", ago(31000), ago(31000)],
      ["prj_gateway", "warning", "firing", 14, "rule", ago(9400), ago(40)],
      ["prj_docs", "critical", "resolved", 2, "collector", ago(91400), ago(90800)],
    ]);
    expect(alerts[2].resolvedAt).toBe(ago(90800));
  });

  it("hold five activity entries newest first, from 3,300 s to two days ago", async () => {
    const activity = (await testBackend().get("/api/activity")) as { kind: string; at: string }[];
    expect(activity.map((a) => a.kind)).toEqual(["task", "alert", "action", "alert", "project"]);
    expect([activity[0].at, activity[4].at]).toEqual([ago(3300), ago(2 * 86400)]);
  });

  it.each([
    ["prj_skills", 13, ["wdg_sk_visits", "wdg_sk_traffic", "wdg_sk_builds"]],
    ["prj_docs", 5, ["wdg_docs_requests", "wdg_docs_hit", "wdg_docs_latency"]],
    ["prj_gateway", 5, ["wdg_gw_qps", "wdg_gw_errors", "wdg_gw_disk"]],
    ["prj_brand", 3, ["wdg_brand_visits", "wdg_brand_traffic"]],
  ])("board of %s: %s widgets, pinned ones shown on its lane", async (project, count, pinned) => {
    const backend = testBackend();
    const board = (await backend.get(`/api/boards/${project}`)) as Widget[];
    expect(board).toHaveLength(count);
    expect(board.map((w) => w.order)).toEqual(board.map((_, i) => i));
    expect(board.every((w) => w.updatedAt === ago(3600))).toBe(true);
    const { projects } = (await backend.get("/api/overview")) as Overview;
    expect(projects.find((p) => p.project.id === project)!.pinnedData.map((w) => w.id)).toEqual(pinned);
  });
});
