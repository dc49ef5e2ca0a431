import { describe, expect, it } from "vitest";
import type { Overview } from "../../core/types/overview";
import type { ProjectDetail } from "../../core/types/project";
import type { ChartData, InputSeries, Widget } from "../../core/types/widget";
import { NOW, testBackend } from "../test-backend";

const board = async (backend: ReturnType<typeof testBackend>, project: string) => (await backend.get(`/api/boards/${project}`)) as Widget[];

describe("projects", () => {
  it("are created with an unknown status and an empty board", async () => {
    const backend = testBackend();
    const created = (await backend.send("POST", "/api/projects", { name: "数据平台", description: "离线数仓" })) as { id: string };
    expect(created).toMatchObject({ name: "数据平台", description: "离线数仓", order: 4, memory: "" });
    const overview = (await backend.get("/api/overview")) as Overview;
    expect(overview.kpi).toMatchObject({ projects: 5, projectStatus: { ok: 2, warn: 1, down: 1, unknown: 1 } });
    const detail = (await backend.get(`/api/projects/${created.id}`)) as ProjectDetail;
    expect(detail).toMatchObject({ summary: { status: "unknown", resources: [], openAlerts: 0 }, board: [], metrics: [] });
  });

  it("lose the report key and the memory in the overview, not in their own answer", async () => {
    const backend = testBackend();
    const overview = (await backend.get("/api/overview")) as Overview;
    const row = overview.projects[0].project;
    expect(row).not.toHaveProperty("ingestToken");
    expect([row.memory, row.memorySources]).toEqual(["", []]);
    const detail = (await backend.get("/api/projects/prj_skills")) as ProjectDetail;
    expect(detail.summary.project.memory).toMatch(/^# 技能市场运维手册/);
    expect(detail.summary.project.memorySources[0].bytes).toBe(new TextEncoder().encode(detail.summary.project.memory).length);
    expect(detail.ingestUrl).toBe("https://ops.demo.example/api/ingest/prj_skills");
  });
});

describe("custom data sources", () => {
  it("add a script collector with one sample reading, and update it by id", async () => {
    const backend = testBackend();
    const body = { name: "GitHub 仓库统计", prefix: "github.", interval: 3600, command: "echo 1", confirmed: true };
    const answer = (await backend.send("POST", "/api/projects/prj_docs/sources", body)) as { id: string };
    expect(answer).toEqual({ id: answer.id, status: "ok", values: { stars: 123 } });
    let detail = (await backend.get("/api/projects/prj_docs")) as ProjectDetail;
    const collector = detail.collectors.find((c) => c.id === answer.id)!;
    expect(collector).toMatchObject({
      type: "command",
      enabled: true,
      interval: 3600,
      metricPrefix: "github.",
      config: { command: "echo 1", editor: "source" },
      lastStatus: "ok",
      lastMessage: "示例数据",
      lastValues: { stars: 123 },
    });
    expect(detail.metrics).toContain("github.stars");
    expect(await backend.get("/api/metrics?project=prj_docs&metric=github.stars&range=1h")).toEqual([{ t: NOW, v: 123 }]);

    await backend.send("POST", "/api/projects/prj_docs/sources", { ...body, id: answer.id, name: "仓库统计", interval: 600 });
    detail = (await backend.get("/api/projects/prj_docs")) as ProjectDetail;
    expect(detail.collectors.filter((c) => c.config.editor === "source")).toMatchObject([{ id: answer.id, name: "仓库统计", interval: 600 }]);
  });
});

describe("widgets", () => {
  const chartBody = (series: object[]) => ({ type: "chart", title: "新图表", size: "lg", config: { series, kind: "line", unit: "ms", view: {} } });

  it("previews a board widget's data with the extra metrics over the range", async () => {
    const preview = (await testBackend().send("POST", "/api/widgets/preview", {
      id: "wdg_sk_latency",
      range: "1h",
      view: { inputs: [{ project: "prj_docs", metric: "web.latency_ms", label: "" }] },
    })) as { value: number; inputs: InputSeries[]; range: string };
    expect(preview.value).toEqual(expect.any(Number));
    expect(preview.range).toBe("1h");
    expect(preview.inputs).toMatchObject([{ project: "prj_docs", metric: "web.latency_ms", label: "web.latency_ms" }]);
    expect(preview.inputs[0].points).toHaveLength(12);
  });

  it("previews a new widget as its inputs alone", async () => {
    const preview = await testBackend().send("POST", "/api/widgets/preview", {
      view: { inputs: [{ project: "prj_skills", metric: "api.latency_ms", label: "API" }] },
    });
    expect(preview).toEqual({ series: [expect.objectContaining({ label: "API", points: expect.any(Array) })] });
  });

  it("adds a chart to the overview board after the usage chart", async () => {
    const backend = testBackend();
    const created = (await backend.send(
      "POST",
      "/api/projects/overview/widgets",
      chartBody([{ project: "prj_gateway", metric: "gw.qps", label: "QPS" }]),
    )) as Widget<ChartData>;
    expect(created).toMatchObject({ projectId: "", type: "chart", pinned: false, order: 0, data: { from: NOW - 86400, to: NOW } });
    expect(created.data.series[0]).toMatchObject({ project: "prj_gateway", label: "QPS" });
    const overview = (await backend.get("/api/overview")) as Overview;
    expect(overview.board.map((w) => w.id)).toEqual(["o1", created.id]);
  });

  it("keeps a saved view and title for any widget", async () => {
    const backend = testBackend();
    const view = { code: "function Widget(){return null}", columns: 6, inputs: [{ project: "prj_skills", metric: "api.up", label: "在线" }] };
    expect(await backend.send("PATCH", "/api/widgets/wdg_sk_cpu", { view, title: "CPU 负载", expectedUpdatedAt: "" })).toEqual({ ok: true });
    const widget = (await board(backend, "prj_skills")).find((w) => w.id === "wdg_sk_cpu")!;
    expect(widget).toMatchObject({ title: "CPU 负载", config: { view, metric: "srv.hk1.cpu_pct" } });
    expect((widget.data as { inputs: InputSeries[] }).inputs[0]).toMatchObject({ label: "在线" });
  });

  it.each<[string, string, (w: Widget) => object]>([
    ["a view", "wdg_sk_cpu", () => ({ view: { columns: 4 }, title: "CPU" })],
    ["a ranking's configuration", "wdg_sk_pages", (w) => ({ title: "页面", config: { ...w.config, limit: 3 } })],
    ["the usage chart's view", "o1", () => ({ view: { height: 300 } })],
  ])("refuses %s saved from an older version, and takes it from the current one", async (_, id, body) => {
    const backend = testBackend();
    const find = async () => [...((await backend.get("/api/overview")) as Overview).board, ...(await board(backend, "prj_skills"))].find((w) => w.id === id)!;
    const before = await find();
    backend.advance(60);
    await backend.send("PATCH", `/api/widgets/${id}`, { ...body(before), expectedUpdatedAt: before.updatedAt });
    const after = await find();
    expect(after.updatedAt).toBe(new Date((NOW + 60) * 1000).toISOString());
    const refused = backend.send("PATCH", `/api/widgets/${id}`, { ...body(before), expectedUpdatedAt: before.updatedAt });
    await expect(refused).rejects.toMatchObject({ status: 409, message: "组件已在别处被修改，请载入最新版本后再保存" });
    await expect(backend.send("PATCH", `/api/widgets/${id}`, { ...body(after), expectedUpdatedAt: after.updatedAt })).resolves.toEqual({ ok: true });
  });

  it("deletes and merges only widgets added here", async () => {
    const backend = testBackend();
    const ranking = (await backend.send("POST", "/api/projects/prj_skills/widgets", {
      type: "ranking",
      title: "排行",
      size: "lg",
      order: 14,
      config: { collector_id: "col_sk_pages", limit: 8 },
    })) as Widget;
    await backend.send("PATCH", `/api/widgets/${ranking.id}`, { title: "页面排行", config: { collector_id: "col_sk_pages", limit: 3 } });
    await backend.send("PATCH", "/api/widgets/wdg_sk_visits", { pinned: false });
    await backend.send("DELETE", "/api/widgets/wdg_sk_tasks");
    let widgets = await board(backend, "prj_skills");
    expect(widgets.find((w) => w.id === ranking.id)).toMatchObject({ title: "页面排行", config: { limit: 3 } });
    expect(widgets.find((w) => w.id === "wdg_sk_visits")).toMatchObject({ pinned: true });
    expect(widgets.some((w) => w.id === "wdg_sk_tasks")).toBe(true);

    await backend.send("DELETE", `/api/widgets/${ranking.id}`);
    widgets = await board(backend, "prj_skills");
    expect(widgets).toHaveLength(13);
  });

  it("are refused for a project that does not exist", async () => {
    await expect(testBackend().send("POST", "/api/projects/prj_nope/widgets", chartBody([]))).rejects.toThrow("项目不存在");
  });
});

describe("resources", () => {
  it("set the server and address where the body names them", async () => {
    const backend = testBackend();
    await backend.send("PATCH", "/api/resources/res_gw_redis", { serverId: "srv_hk1", endpoint: "redis://10.0.0.5:6379" });
    const detail = (await backend.get("/api/projects/prj_gateway")) as ProjectDetail;
    expect(detail.summary.resources.find((r) => r.id === "res_gw_redis")).toMatchObject({ serverId: "srv_hk1", endpoint: "redis://10.0.0.5:6379" });
  });
});
