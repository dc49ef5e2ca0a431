import type { Task, TaskStatus } from "../../core/types/task";
import { iso } from "../clock";
import { P1 } from "./ids";

const SKILLS = [
  "代码审查助手",
  "SQL 优化器",
  "周报生成",
  "图片批量压缩",
  "日志摘要",
  "接口文档生成",
  "会议纪要",
  "翻译校对",
  "数据清洗",
  "测试用例生成",
  "简历筛选",
  "合同要点提取",
  "客服话术训练",
  "舆情日报",
];

function statusOf(index: number): TaskStatus {
  if (index === 3) return "failed";
  if (index === 12) return "running";
  if (index === 13) return "queued";
  return "success";
}

/** The 14 skill builds of the first project; index 13 is the newest. */
export function sampleTasks(now: number): Task[] {
  return SKILLS.map((skill, index) => {
    const status = statusOf(index);
    const c = (14 - index) * 2900 + 400;
    const externalId = `skill-${1217 * 100 + index}`;
    const task: Task = {
      id: `tsk_${externalId}`,
      projectId: P1,
      externalId,
      name: `技能包构建 · ${skill}`,
      group: "skill",
      status,
      progress: status === "failed" ? 38 : status === "running" ? 64 : status === "queued" ? 0 : 100,
      message:
        status === "failed"
          ? "拉取基础镜像时上游返回 429，已重试 3 次仍失败"
          : status === "running"
            ? "正在打包第 3/5 段：依赖安装"
            : status === "queued"
              ? "等待空闲构建节点"
              : "构建完成，已发布到市场",
      startedAt: iso(now - c - 600),
      updatedAt: iso(now - c),
    };
    if (status === "success" || status === "failed") task.finishedAt = iso(now - c);
    return task;
  });
}
