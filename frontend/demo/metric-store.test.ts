import { describe, expect, it } from "vitest";
import { METRIC_TABLE } from "./metric-table";
import { parkMiller } from "./random";
import { round1 } from "./series-math";
import { NOW, testBackend, utc8Hour } from "./test-backend";

describe("sample metrics", () => {
  it("are drawn in table order: the third series starts after the draws of the first two", () => {
    const draw = parkMiller(7);
    const skipped = 2 * 8641 + 577; // a 30-day profile series draws twice per point, a 48-hour one once
    for (let i = 0; i < skipped; i++) draw();
    const first = testBackend().state.metrics.points("prj_skills", "web.latency_ms")[0];
    const h = utc8Hour(first.t);
    const expected = Math.max(60, 182 + 40 * Math.sin(((h - 8) / 24) * 2 * Math.PI) + (draw() - 0.5) * 60);
    expect(first.v).toBe(round1(expected));
  });

  it("name each project's server by its short code", () => {
    const metrics = testBackend().state.metrics;
    expect(metrics.names("prj_skills")).toContain("srv.hk1.net_tx_kbps");
    expect(metrics.names("prj_gateway")).toContain("srv.sh1.disk_free_gb");
    expect(metrics.names("prj_brand")).toEqual(["eo.visits_5m", "eo.traffic_mb_5m", "web.up"]);
  });

  it("span the hours of their rows", () => {
    const metrics = testBackend().state.metrics;
    for (const [project, metric, points] of metrics.all()) {
      const row = METRIC_TABLE.find((r) => r.metric.replace("{srv}", project === "prj_skills" ? "hk1" : "sh1") === metric)!;
      expect(points[points.length - 1].t - points[0].t, `${project} ${metric}`).toBe((row.hours ?? 24) * 3600);
      expect(points[points.length - 1].t).toBe(Math.floor(NOW / 300) * 300);
    }
  });
});
