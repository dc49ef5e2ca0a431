import type { ProjectAction } from "../../core/types/project";
import { iso } from "../clock";
import { P1 } from "./ids";

/** Actions the Agent derived from the first project's handbook. */
export function sampleActions(now: number): Record<string, ProjectAction[]> {
  return {
    [P1]: [
      {
        id: "act_restart_worker",
        name: "重启 skill-worker",
        description: "构建任务积压或内存异常时重启构建队列容器",
        target: "hk-web-1",
        command: "docker restart skill-worker",
        guard: "no_running_tasks",
        guardGroup: "skill",
        lastRun: iso(now - 19800),
        lastResult: "skill-worker",
      },
      {
        id: "act_api_logs",
        name: "查看 API 最近日志",
        description: "读取 skill-api 最近 200 行日志",
        target: "hk-web-1",
        command: "docker logs --tail 200 skill-api",
        guard: "none",
      },
    ],
  };
}
