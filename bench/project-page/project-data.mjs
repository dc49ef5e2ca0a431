// The bench's project answer: 50 widgets over a 30-day range, most of them charts of 2,000
// points, some drawn by display code in the widget sandbox, with an architecture of six resources.

const NOW = 1_772_800_000;
const DAY = 86_400;
const STEP = Math.round((30 * DAY) / 2000);

const series = (seed) =>
  Array.from({ length: 2000 }, (_, i) => ({ t: NOW - 30 * DAY + i * STEP, v: Math.round(500 + 300 * Math.sin(i / 40 + seed) + ((i * 7919 + seed) % 97)) }));

const CODE = `function Widget({ ctx }) { return <ctx.TimeChart series={ctx.lines} kind="area" unit={ctx.unit} height={150} />; }`;

/** Widget i: 8 with display code, 30 plain charts, 12 numbers with a sparkline. */
function widget(projectId, i) {
  const base = { id: `w${i}`, projectId, title: `组件 ${i + 1}`, pinned: false, order: i, updatedAt: "2026-03-06T00:00:00Z" };
  if (i < 12) {
    return { ...base, type: "stat", size: "sm", config: { unit: "次" }, data: { value: 1000 + i, previous: 990, at: NOW, spark: series(i).slice(-96) } };
  }
  const data = { series: [{ metric: `m${i}`, label: `指标 ${i}`, points: series(i) }], from: NOW - 30 * DAY, to: NOW, range: "30d" };
  const config = i < 20 ? { unit: "ms", view: { code: CODE, height: 150 } } : { unit: "ms", kind: i % 2 ? "line" : "area" };
  return { ...base, type: "chart", size: i % 3 ? "md" : "lg", config, data };
}

export function projectAnswer(projectId) {
  const resources = ["frontend", "backend", "database", "cache", "cdn", "server"].map((kind, i) => ({
    id: `r${i}`,
    projectIds: [projectId],
    kind,
    provider: "self",
    name: `${kind}-${i}`,
    endpoint: "",
    upstream: "",
    serverId: "",
    container: "",
    meta: {},
    notes: "",
  }));
  const topology = {
    groups: [
      { name: "前端", resource_ids: ["r0", "r4"] },
      { name: "后端", resource_ids: ["r1", "r2", "r3"] },
    ],
    links: [
      { from: "r4", to: "r0" },
      { from: "r0", to: "r1" },
      { from: "r1", to: "r2" },
      { from: "r1", to: "r3" },
    ],
  };
  const board = [{ id: "wt", projectId, type: "resources", title: "架构", config: { topology }, data: {} }];
  for (let i = 0; i < 50; i++) board.push(widget(projectId, i));
  return {
    summary: {
      project: { id: projectId, name: "压测项目", description: "五十个组件", tags: ["bench"], memory: "", memorySources: [] },
      status: "ok",
      resources,
      collectors: resources.map((r, i) => ({ id: `c${i}`, name: `采集 ${i}`, resourceId: r.id, type: "http", status: "ok", message: "", lastRun: "" })),
      tasks24h: { total: 10, success: 9, failed: 1, running: 0, queued: 0 },
      openAlerts: 0,
      pinned: [],
      pinnedData: [],
    },
    board,
    collectors: [],
    servers: [],
    alerts: [],
    rules: [],
    actions: [],
    metrics: [],
    ingestUrl: "",
  };
}

/** The id of the stat widget whose value changes in the second phase (no display code). */
export const CHANGING = "w3";
