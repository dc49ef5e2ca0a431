// A large cockpit: 300 projects and a usage board of 300 groups with 1,200 bars and 1,200 line
// points each, from a seeded generator so every run draws the same thing.

const PROJECTS = 300;
const POINTS = 1200;
const STEP = 300;
export const TO = 1_800_000_000;
const FROM = TO - POINTS * STEP;
const STATUSES = ["ok", "ok", "ok", "ok", "warn", "down", "unknown"];

function random(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s * 1664525 + 1013904223) >>> 0;
    return s / 2 ** 32;
  };
}

function usageWidget(seed) {
  const rnd = random(seed);
  const sources = [];
  const series = [];
  for (let p = 0; p < PROJECTS; p++) {
    const scale = 10 + rnd() * 990;
    const values = [];
    const points = [];
    let daily = 0;
    for (let i = 0; i < POINTS; i++) {
      const v = rnd() < 0.05 ? null : Math.round(scale * (0.5 + rnd()));
      values.push(v);
      const t = FROM + i * STEP;
      if ((t + 28800) % 86400 === 0) daily = 0;
      daily += v ?? 0;
      points.push({ t, v: daily });
    }
    sources.push({ project: `p${p}`, metric: "cdn.bytes", label: `项目 ${p}`, values });
    series.push({ project: `p${p}`, metric: "cdn.bytes", label: `项目 ${p}`, counter: "daily", points });
  }
  return {
    id: "o1",
    projectId: "",
    type: "chart",
    title: "项目流量",
    size: "xl",
    pinned: false,
    order: 0,
    config: { unit: "MB", kind: "area", usageLayout: "projectOverlay" },
    data: { series, from: FROM, to: TO, usageCurve: "cumulative", breakdown: { from: FROM, to: TO, step: STEP, updatedAt: TO, sources } },
    updatedAt: "2026-01-01T00:00:00Z",
  };
}

export function overviewAnswer() {
  const projects = Array.from({ length: PROJECTS }, (_, i) => ({
    project: { id: `p${i}`, name: `项目 ${i}`, description: "", tags: [] },
    status: STATUSES[i % STATUSES.length],
    resources: [],
    collectors: [],
    openAlerts: i % 9 === 0 ? 1 : 0,
    tasks24h: { success: 3, failed: 0, total: 3 },
    pinnedData: [],
  }));
  const activity = Array.from({ length: 50 }, (_, i) => ({
    id: `a${i}`,
    projectId: `p${i}`,
    kind: "task",
    text: `任务 ${i}`,
    at: new Date((TO - i * 600) * 1000).toISOString(),
  }));
  return {
    kpi: {
      projects: PROJECTS,
      projectStatus: { ok: 172, warn: 43, down: 43, unknown: 42 },
      servers: 40,
      serverStatus: { ok: 38 },
      collectors: { total: 900 },
      tasks24h: { success: 900, total: 900 },
      openAlerts: 34,
    },
    projects,
    board: [usageWidget(1)],
    activity,
    alerts: [],
  };
}

/** The board answer for another range: the same widget with other numbers. */
export function boardAnswer() {
  return [usageWidget(2)];
}
