import { describe, expect, it } from "vitest";
import type { ProjectDetail } from "../../core/types/project";
import type { ChartData, CustomData, ProgressData, RankingData, StatData, Widget } from "../../core/types/widget";
import { dayStart } from "../clock";
import { NOW, testBackend } from "../test-backend";

const usageWidget = async (range: string, backend = testBackend()) => {
  const board = (await backend.get(`/api/boards/overview?range=${range}`)) as Widget<ChartData>[];
  return board[0];
};

describe("overview board", () => {
  it.each([
    ["1h", 300, NOW - 3600],
    ["6h", 900, NOW - 6 * 3600],
    ["24h", 3600, NOW - 86400],
    ["3d", 86400, dayStart(NOW) - 2 * 86400],
    ["7d", 86400, dayStart(NOW) - 6 * 86400],
    ["bogus", 3600, NOW - 86400],
  ])("%s: bars of %s s from %s", async (range, step, from) => {
    const { breakdown } = (await usageWidget(range)).data;
    const aligned = step === 86400 ? from : Math.floor(from / step) * step;
    expect(breakdown).toMatchObject({ from, to: NOW, step, updatedAt: Math.floor(NOW / 300) * 300 });
    for (const source of breakdown!.sources) expect(source.values).toHaveLength(Math.floor((NOW - aligned) / step) + 1);
  });

  it('for "30d" has 30 daily cells, the newest being today\'s partial day', async () => {
    const backend = testBackend();
    const { breakdown } = (await usageWidget("30d", backend)).data;
    const today = dayStart(NOW);
    expect(breakdown!.from).toBe(today - 29 * 86400);
    const visits = breakdown!.sources.find((s) => s.project === "prj_skills")!;
    expect(visits.values).toHaveLength(30);
    const todaySoFar = backend.state.metrics
      .points("prj_skills", "cdn.visits_5m")
      .filter((p) => p.t >= today)
      .reduce((sum, p) => sum + Math.round(p.v), 0);
    expect(visits.values[29]).toBe(todaySoFar);
    expect(visits.values[28]!).toBeGreaterThan(visits.values[29]!);
  });

  it("carries one usage series per visit metric, folded by the settings' curve", async () => {
    const backend = testBackend();
    const interval = (await usageWidget("24h", backend)).data;
    expect(interval).toMatchObject({ usageCurve: "interval", usageBucketMinutes: 5, from: NOW - 86400, to: NOW });
    expect(interval.series.map((s) => [s.project, s.metric, s.label, s.counter])).toEqual([
      ["prj_skills", "cdn.visits_5m", "技能市场", "daily"],
      ["prj_docs", "cf.requests_5m", "开发者文档", "daily"],
      ["prj_brand", "eo.visits_5m", "品牌官网", "daily"],
    ]);
    await backend.send("PATCH", "/api/settings", { usageCurve: "cumulative" });
    const cumulative = (await usageWidget("30d", backend)).data;
    expect(cumulative.usageCurve).toBe("cumulative");
    expect(cumulative).not.toHaveProperty("usageBucketMinutes");
    const points = cumulative.series[0].points;
    expect(points.length).toBeLessThanOrEqual(1200);
    // Running totals restart at midnight in UTC+8, so no point exceeds the largest day's total.
    const days = new Map<number, number>();
    for (const p of backend.state.metrics.points("prj_skills", "cdn.visits_5m")) {
      days.set(dayStart(p.t), (days.get(dayStart(p.t)) ?? 0) + p.v);
    }
    const largestDay = Math.max(...days.values());
    expect(Math.max(...points.map((p) => p.v))).toBeLessThanOrEqual(largestDay);
    expect(Math.max(...points.map((p) => p.v))).toBeGreaterThan(largestDay * 0.9);
  });
});

describe("project boards", () => {
  const detail = async (range: string) => (await testBackend().get(`/api/projects/prj_skills?range=${range}`)) as ProjectDetail;

  it("without a range give the sample titles and 24 h data without a range key", async () => {
    const board = (await testBackend().get("/api/boards/prj_skills")) as Widget[];
    expect(board).toHaveLength(13);
    expect(board.find((w) => w.id === "wdg_sk_visits")!.title).toBe("24h 访问量");
    expect(board.filter((w) => w.type !== "ranking" && "range" in w.data)).toEqual([]);
    const chart = board.find((w) => w.id === "wdg_sk_latency_chart")!.data as ChartData;
    expect(chart.from).toBe(NOW - 86400);
  });

  it("with a range recompute charts, stats, customs and rankings over it", async () => {
    const { board } = await detail("7d");
    const byId = (id: string) => board.find((w) => w.id === id)!;
    expect(board.every((w) => (w.data as { range?: string }).range === "7d")).toBe(true);
    expect(byId("wdg_sk_visits").title).toBe("访问量");
    expect(byId("wdg_sk_latency").title).toBe("API 延迟");
    expect((byId("wdg_sk_latency_chart").data as ChartData).from).toBe(NOW - 168 * 3600);
    const visits = byId("wdg_sk_visits").data as StatData;
    const day = await detail("24h");
    expect(visits.value).toBeGreaterThan((day.board.find((w) => w.id === "wdg_sk_visits")!.data as StatData).value! * 5);
    const custom = byId("wdg_sk_custom").data as CustomData;
    expect(Object.keys(custom.series)).toEqual(["cdn.visits_5m", "api.latency_ms"]);
    expect(custom.series["cdn.visits_5m"].length).toBeLessThanOrEqual(60);
  });

  it("keep a chart's own range without a page range", async () => {
    const board = (await testBackend().get("/api/boards/prj_docs")) as Widget<ChartData>[];
    expect(board.find((w) => w.type === "chart")!.data.from).toBe(NOW - 6 * 3600);
  });

  it("rank the first collector's page rows largest first with their shares", async () => {
    const board = (await testBackend().get("/api/boards/prj_skills")) as Widget[];
    const ranking = board.find((w) => w.type === "ranking")!.data as RankingData;
    expect(ranking.rows.map((r) => r.detail)).toEqual(["/", "/skills/:id", "/search", "/trending", "/developer", "/pricing"]);
    expect(ranking.total).toBe(49690);
    expect(ranking.rows[0].share).toBeCloseTo((18240 / 49690) * 100, 6);
    expect(ranking).toMatchObject({ count: 6, missing: 0, range: "24h" });
  });

  it("count a progress widget's tasks by status and by hour", async () => {
    const board = (await testBackend().get("/api/boards/prj_skills")) as Widget[];
    const progress = board.find((w) => w.type === "progress")!.data as ProgressData;
    expect(progress.counts).toEqual({ success: 11, failed: 1, running: 1, queued: 1, cancelled: 0, total: 14 });
    expect(progress.expected).toBe(16);
    expect(progress.hourly).toHaveLength(24);
    const perCell = progress.hourly.map((cell) => Object.values(cell).reduce((a, b) => a + b, 0));
    expect(perCell.reduce((a, b) => a + b, 0)).toBe(14);
    // The queued task was updated 3,300 s ago (13:22), the running one 6,200 s ago (12:34); now is 14:17.
    expect(progress.hourly[22]).toEqual({ queued: 1 });
    expect(progress.hourly[21]).toEqual({ running: 1 });
    expect(progress.hourly[23]).toEqual({});
  });

  it("give the newest eight tasks and the project's collectors", async () => {
    const board = (await testBackend().get("/api/boards/prj_skills")) as Widget[];
    const tasks = board.find((w) => w.type === "tasks")!.data as { tasks: { externalId: string }[] };
    expect(tasks.tasks.map((t) => t.externalId)).toEqual([13, 12, 11, 10, 9, 8, 7, 6].map((i) => `skill-${121700 + i}`));
    const status = board.find((w) => w.type === "status")!.data as { items: { id: string }[] };
    expect(status.items).toHaveLength(6);
  });
});

describe("rankings over metrics", () => {
  it('sum rises for "increase", a fall counting as a rise from zero, and skip a metric with one point', async () => {
    const backend = testBackend();
    const values = [10, 15, 3, 8];
    backend.state.metrics.set(
      "prj_skills",
      "test.counter",
      values.map((v, i) => ({ t: NOW - (values.length - i) * 300, v })),
    );
    backend.state.metrics.set("prj_skills", "test.single", [{ t: NOW - 60, v: 4 }]);
    await backend.send("POST", "/api/projects/prj_skills/widgets", {
      title: "计数器",
      type: "ranking",
      size: "lg",
      order: 14,
      config: {
        agg: "increase",
        range: "1h",
        series: [
          { metric: "test.counter", label: "计数器" },
          { metric: "test.single", label: "单点" },
        ],
      },
    });
    const board = (await backend.get("/api/boards/prj_skills")) as Widget<RankingData>[];
    const added = board[board.length - 1];
    expect(added).toMatchObject({ title: "计数器", type: "ranking", order: 14, pinned: false });
    expect(added.data).toMatchObject({ rows: [{ label: "计数器", value: 13, share: 100 }], total: 13, missing: 1, count: 1, range: "1h" });
  });
});
