import type { Alert, ThresholdRule } from "../../core/types/alert";
import { iso } from "../clock";
import { P1, P2, P3 } from "./ids";

export function sampleAlerts(now: number): Alert[] {
  return [
    {
      id: "alt_skill_build",
      projectId: P1,
      source: "task:skill-121703",
      severity: "critical",
      title: "技能包构建失败：SQL 优化器",
      message: "任务 skill-121703 失败：拉取基础镜像时上游返回 429，已重试 3 次仍失败",
      status: "firing",
      count: 1,
      createdAt: iso(now - 31000),
      updatedAt: iso(now - 31000),
      resolvedAt: "",
    },
    {
      id: "alt_gw_disk",
      projectId: P3,
      source: "rule:rule_gw_disk",
      severity: "warning",
      title: "sh-gw-1 磁盘使用率超过 85%",
      message: "srv.sh1.disk_pct 连续 2 次高于 85%，当前 88.2%",
      status: "firing",
      count: 14,
      createdAt: iso(now - 9400),
      updatedAt: iso(now - 40),
      resolvedAt: "",
    },
    {
      id: "alt_docs_down",
      projectId: P2,
      source: "collector:col_docs_web",
      severity: "critical",
      title: "文档站可用性检测失败",
      message: "HTTPS 探测连续 2 次超时（10 s），已自动恢复",
      status: "resolved",
      count: 2,
      createdAt: iso(now - 91400),
      updatedAt: iso(now - 90800),
      resolvedAt: iso(now - 90800),
    },
  ];
}

/** The gateway project's disk rule; it raised the disk alert above. */
export const SAMPLE_RULES: Readonly<Record<string, ThresholdRule[]>> = {
  [P3]: [
    {
      id: "rule_gw_disk",
      name: "磁盘使用率过高",
      metric: "srv.sh1.disk_pct",
      op: ">",
      threshold: 85,
      for: 2,
      severity: "warning",
      enabled: true,
    },
  ],
};
