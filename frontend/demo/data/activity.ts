import type { Activity } from "../../core/types/activity";
import { iso } from "../clock";
import { P1, P3, P4 } from "./ids";

/** Five entries, newest first. */
export function sampleActivity(now: number): Activity[] {
  return [
    { id: "act_1", projectId: P1, kind: "task", text: "技能包构建 · 客服话术训练 已开始，进度 64%", at: iso(now - 3300) },
    { id: "act_2", projectId: P3, kind: "alert", text: "sh-gw-1 磁盘使用率超过 85%", at: iso(now - 9400) },
    { id: "act_3", projectId: P1, kind: "action", text: "执行了「重启 skill-worker」：容器已重新启动", at: iso(now - 19800) },
    { id: "act_4", projectId: P1, kind: "alert", text: "技能包构建失败：SQL 优化器", at: iso(now - 31000) },
    { id: "act_5", projectId: P4, kind: "project", text: "Agent 更新了项目记忆：补充了 EdgeOne 回源说明", at: iso(now - 2 * 86400) },
  ];
}
