// The overview answer of the bench: 300 projects, each with a resource chain and three pinned
// widgets (a stat, a gauge and a chart) carrying 48-point series.

const TAGS = ["prod", "staging", "edge", "batch", "internal", "gateway", "docs", "shop"];
const WORDS = ["alpha", "bravo", "cobalt", "delta", "ember", "fjord", "garnet", "harbor", "indigo", "juniper"];
const STATUSES = ["ok", "ok", "ok", "warn", "down", "unknown"];

function series(seed, now) {
  return Array.from({ length: 48 }, (_, i) => ({ t: now - (47 - i) * 1800, v: Math.round(500 + 300 * Math.sin(seed + i / 5) + ((seed * 31 + i * 7) % 50)) }));
}

export function overviewAnswer(count = 300, now = 1_766_400_000) {
  const projects = Array.from({ length: count }, (_, i) => {
    const id = `prj_${i}`;
    const resources = [
      {
        id: `${id}_cdn`,
        kind: "cdn",
        name: "CDN",
        provider: "edgeone",
        upstream: `${id}_api`,
        endpoint: "",
        serverId: "",
        container: "",
        projectIds: [id],
        meta: {},
        notes: "",
      },
      {
        id: `${id}_api`,
        kind: "container",
        name: "API",
        provider: "docker",
        upstream: `${id}_db`,
        endpoint: "",
        serverId: "srv",
        container: "api",
        projectIds: [id],
        meta: {},
        notes: "",
      },
      {
        id: `${id}_db`,
        kind: "database",
        name: "DB",
        provider: "aliyun",
        upstream: "",
        endpoint: "",
        serverId: "srv",
        container: "",
        projectIds: [id],
        meta: {},
        notes: "",
      },
      {
        id: `${id}_q`,
        kind: "queue",
        name: "Queue",
        provider: "",
        upstream: "",
        endpoint: "",
        serverId: "srv",
        container: "",
        projectIds: [id],
        meta: {},
        notes: "",
      },
    ];
    const widget = (n, type, config, data) => ({
      id: `${id}_w${n}`,
      projectId: id,
      type,
      title: `${type} ${n}`,
      size: "md",
      pinned: true,
      order: n,
      config,
      data,
      updatedAt: "2026-12-22T00:00:00Z",
    });
    return {
      project: {
        id,
        name: `${WORDS[i % WORDS.length]} ${WORDS[(i * 7) % WORDS.length]} ${i}`,
        description: `service ${i} of the ${TAGS[i % TAGS.length]} fleet`,
        tags: [TAGS[i % TAGS.length], TAGS[(i * 3 + 1) % TAGS.length]],
        color: "",
        order: i,
        memory: "",
        memorySources: [],
        createdAt: "2026-11-01T00:00:00Z",
        updatedAt: "2026-12-22T00:00:00Z",
      },
      status: STATUSES[i % STATUSES.length],
      resources,
      collectors: resources.slice(0, 3).map((r, k) => ({
        id: `${r.id}_c`,
        name: "c",
        type: "http",
        resourceId: r.id,
        status: k === 1 && i % 5 === 0 ? "down" : "ok",
        message: "",
        lastRun: "2026-12-22T00:00:00Z",
      })),
      openAlerts: i % 4 === 0 ? 2 : 0,
      tasks24h: { success: 10, failed: i % 6 === 0 ? 1 : 0, running: 0, queued: 0, cancelled: 0, total: 11 },
      pinned: [],
      pinnedData: [
        widget(1, "stat", { unit: "次", warnAbove: 700, critAbove: 780 }, { value: 600 + (i % 200), previous: 610, spark: series(i, now), at: now }),
        widget(2, "gauge", { max: 100 }, { value: (i * 13) % 100 }),
        widget(3, "chart", { unit: "ms" }, { series: [{ metric: "latency", label: "latency", points: series(i + 3, now) }], from: now - 86400, to: now }),
      ],
      lastActivity: { id: `${id}_a`, projectId: id, kind: "task", text: `deploy ${i} finished`, at: "2026-12-22T00:00:00Z" },
    };
  });
  return { kpi: {}, projects, board: [], activity: [], alerts: [], servers: [] };
}
