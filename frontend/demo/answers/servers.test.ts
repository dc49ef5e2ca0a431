import { describe, expect, it } from "vitest";
import type { CollectorHistory } from "../../core/types/collector";
import type { ProjectDetail } from "../../core/types/project";
import type { TopologyAnswer } from "../../core/types/resource";
import type { Server, ServerDetail } from "../../core/types/server";
import { iso } from "../clock";
import { NOW, testBackend } from "../test-backend";

describe("servers", () => {
  it("list the local host and two remote servers with their linked collectors", async () => {
    const servers = (await testBackend().get("/api/servers")) as Server[];
    expect(servers.map((s) => [s.id, s.authType, s.port, s.status])).toEqual([
      ["local", "local", 0, "ok"],
      ["srv_hk1", "password", 22, "ok"],
      ["srv_sh1", "key", 22, "warn"],
    ]);
    const hk1 = servers[1];
    expect(hk1.collectors.map((c) => c.id)).toEqual(["col_sk_host", "col_sk_worker", "col_sk_redis", "col_gw_qps", "col_gw_docker"]);
    expect(hk1.monitor).toMatchObject({ id: "col_sk_host", metricPrefix: "srv.hk1.", interval: 300 });
    expect(Object.keys(hk1.monitor!.lastValues)).toEqual(expect.arrayContaining(["cpu_pct", "mem_pct", "disk_pct", "net_rx_kbps", "net_tx_kbps"]));
    expect(hk1.monitor!.lastData!.disks).toHaveLength(2);
    expect(servers[2]).not.toHaveProperty("monitor");
  });

  it("detail each project's resources on the server and its container samples", async () => {
    const detail = (await testBackend().get("/api/servers/srv_hk1")) as ServerDetail;
    expect(detail.projects.map((p) => [p.id, p.status, p.openAlerts, p.resources.map((r) => r.id)])).toEqual([
      ["prj_skills", "down", 1, ["res_sk_api", "res_sk_worker", "res_sk_redis"]],
      ["prj_gateway", "warn", 1, ["res_gw_api"]],
    ]);
    expect(detail.projects[0].topology?.links).toHaveLength(6);
    expect(detail.projects[1].topology).toBeNull();
    expect(detail.samples.map((s) => s.id)).toEqual(["col_sk_worker", "col_sk_redis", "col_gw_docker"]);
  });

  it("sample live: its containers and health collector run now", async () => {
    const backend = testBackend();
    backend.advance(30);
    const live = (await backend.send("POST", "/api/servers/srv_hk1/live", {})) as ServerDetail;
    expect(live.live).toEqual({ total: 4, fresh: 4, lastRun: iso(NOW + 30) });
    expect(live.samples.every((s) => s.lastRun === iso(NOW + 30))).toBe(true);
    expect(live.server.monitor!.lastRun).toBe(iso(NOW + 30));
    const untouched = (await backend.get("/api/projects/prj_skills")) as ProjectDetail;
    expect(untouched.collectors.find((c) => c.id === "col_sk_web")!.lastRun).toBe(iso(NOW - 64));
  });
});

describe("projects live", () => {
  it("count every enabled collector other than a push one", async () => {
    const live = (await testBackend().send("POST", "/api/projects/prj_skills/live?range=6h", {})) as ProjectDetail;
    expect(live.live).toEqual({ total: 6, fresh: 6, lastRun: iso(NOW) });
    expect(live.summary.project.id).toBe("prj_skills");
    expect(live.board.every((w) => (w.data as { range?: string }).range === "6h")).toBe(true);
  });
});

describe("collector history", () => {
  it("merges a health collector with its server's monitor and derives used memory", async () => {
    const history = (await testBackend().get("/api/collectors/col_sk_host/history?range=1h")) as CollectorHistory;
    expect(history).toMatchObject({ id: "col_sk_host", type: "server", host: "hk-web-1", project: "技能市场", container: "" });
    expect(history.series.cpu_pct).toHaveLength(12);
    expect(history.series.mem_used_mb.map((p) => p.v)).toEqual(history.series.mem_pct.map((p) => Math.round(p.v * 79.4 * 10) / 10));
    expect(history.series.net_rx_kbps.map((p) => p.v)).toEqual(history.series.net_tx_kbps.map((p) => Math.round(p.v * 0.38)));
    expect(history.logs).toEqual([{ at: iso(NOW - 64), status: "ok", durationMs: 380, message: "CPU、内存、磁盘正常" }]);
  });

  it("names a container collector's container", async () => {
    const history = (await testBackend().get("/api/collectors/col_gw_docker/history")) as CollectorHistory;
    expect(history).toMatchObject({ type: "docker", host: "hk-web-1", project: "开放平台网关", container: "gateway" });
  });

  it("draws a container's memory and CPU along its host's curves, ending at its own readings", async () => {
    const history = (await testBackend().get("/api/collectors/col_sk_redis/history?range=24h")) as CollectorHistory;
    for (const key of ["mem_mb", "cpu_pct", "mem_pct"]) {
      expect(history.series[key].length).toBeGreaterThan(10);
      expect(history.series[key].at(-1)!.v).toBeCloseTo(history.lastValues[key], 0);
    }
  });
});

describe("topology", () => {
  it.each([
    ["prj_skills", 2, 6],
    ["prj_brand", 1, 0],
  ])("of %s reads daily totals off", async (project, groups, links) => {
    const answer = (await testBackend().get(`/api/projects/${project}/topology`)) as TopologyAnswer;
    expect(answer.topology).toMatchObject({ daily_totals: false });
    expect(answer.topology!.groups).toHaveLength(groups);
    expect(answer.topology!.links).toHaveLength(links);
  });

  it("of the brand site is one group around its front end with its traffic", async () => {
    const answer = (await testBackend().get("/api/projects/prj_brand/topology")) as TopologyAnswer;
    expect(answer.topology!.groups).toEqual([{ name: "网站", resource_ids: ["res_brand_web"], traffic_metric: "eo.traffic_mb_5m" }]);
    expect(answer.collectors[0]).toEqual({
      id: "col_brand_eo",
      name: "EdgeOne 访问统计",
      type: "command",
      enabled: true,
      status: "ok",
      resource_id: "res_brand_cdn",
      server_id: "",
    });
  });

  it("is absent for a project without an architecture widget", async () => {
    expect(((await testBackend().get("/api/projects/prj_docs/topology")) as TopologyAnswer).topology).toBeNull();
  });
});
