import { iso } from "../clock";
import { P1 } from "../data/ids";
import type { DemoItem, DemoSession } from "./session-types";

// Five past conversations: three global, two of the first project; the first with its thinking
// and two tool calls between question and answer.

const SAMPLES: [question: string, answer: string][] = [
  ["今天各项目有没有异常？", "有两个项目需要关注：**SkillHub** 的构建队列在重试后仍失败（上游返回 429），**网关** 的磁盘使用率超过 85%。其余项目正常。"],
  ["帮我看看本周的访问量趋势", "本周访问量比上周高约 12%，晚高峰（19–22 点）最明显；没有异常的突增或中断。"],
  ["通知渠道都配好了吗？", "已配置 2 个通知渠道：Bark 接收 warning 及以上，飞书只接收 critical。两者最近都发送成功。"],
  ["构建失败的原因是什么？", "构建队列 worker 拉取基础镜像时被镜像仓库限流（429），v1.8.2 把并发从 2 调到 4 之后开始出现。"],
  ["磁盘还能撑多久？", "按最近 24 小时的增长速度，数据盘大约还能使用 9 天，建议清理旧的构建缓存。"],
];

export function sampleSessions(now: number): DemoSession[] {
  return SAMPLES.map(([question, answer], n) => {
    const id = `sample-${n}`;
    const created = now - (850 + n * 13000);
    const item = (suffix: string, role: DemoItem["role"], text: string, t: number, extra: Partial<DemoItem> = {}): DemoItem => ({
      id: `${id}-${suffix}`,
      role,
      text,
      at: iso(t),
      ...extra,
    });
    const tool = (suffix: string, name: string, result: string): DemoItem => {
      const callId = `${id}-${suffix}`;
      return item(suffix, "tool", "", created, { tool: { callId, name, args: {}, result, status: "done", isError: false } });
    };
    const between =
      n === 0
        ? [
            item("think", "thinking", "先看面板整体状态，再看失败的任务。", created),
            tool("t1", "tv_overview", JSON.stringify({ projects: 4, down: 1, warn: 1 })),
            tool("t2", "tv_tasks", JSON.stringify({ failed: 1, running: 1, queued: 1 })),
          ]
        : [];
    const items = [item("q", "user", question, created), ...between, item("a", "assistant", answer, created + 1)];
    return {
      id,
      projectId: n >= 3 ? P1 : "",
      title: question,
      busy: false,
      createdAt: iso(created),
      updatedAt: iso(created + 1),
      items,
      runs: new Set(),
    };
  });
}
