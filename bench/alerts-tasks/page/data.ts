// Sample records: 1,000 alerts (some with rounds and deliveries) and 500 tasks, 50 of them running.

const iso = (sAgo: number) => new Date(Date.now() - sAgo * 1000).toISOString();

export function makeAlerts(n: number): Record<string, unknown>[] {
  return Array.from({ length: n }, (_, i) => ({
    id: "alt_" + i,
    projectId: "prj_" + (i % 12),
    source: "rule:r" + i,
    severity: i % 3 === 0 ? "critical" : "warning",
    title: `告警 ${i}：接口错误率升高`,
    message: `5xx 比例连续 ${(i % 5) + 2} 轮超过阈值，当前 ${(i % 40) + 5}%`,
    status: i % 4 === 0 ? "acked" : i % 7 === 0 ? "resolved" : "firing",
    count: (i % 6) + 1,
    createdAt: iso(60 * i),
    updatedAt: iso(30 * i),
    resolvedAt: "",
    failedProbes: i % 2 ? [1_760_000_000 + i, 1_760_000_030 + i, 1_760_000_060 + i] : undefined,
    deliveries: i % 3 ? [{ at: iso(30 * i), phase: "firing", channel: "短信", status: "accepted", messageId: "m" + i }] : undefined,
  }));
}

const STATUSES = ["success", "failed", "queued", "cancelled"];

export function makeTasks(n: number, running: number): Record<string, unknown>[] {
  return Array.from({ length: n }, (_, i) => {
    const runs = i < running;
    return {
      id: "tsk_" + i,
      projectId: "prj_0",
      externalId: "run-" + String(i).padStart(4, "0"),
      name: "日报生成 " + i,
      group: ["skill", "report", "etl", "ml"][i % 4],
      status: runs ? "running" : STATUSES[i % 4],
      progress: (i * 7) % 100,
      message: i % 5 === 0 ? "" : `第 ${i} 批数据，已处理 ${(i * 13) % 1000} 条`,
      startedAt: iso(600 + i * 17),
      finishedAt: runs ? undefined : iso(i * 11),
      updatedAt: iso(i * 11),
    };
  });
}
