/** The operations handbook of the first sample project, kept as its memory. */
export const SKILLS_HANDBOOK = `# 技能市场运维手册

## 部署

- 官网前端由 Vercel 构建，推送 \`main\` 分支后自动发布，静态资源经多吉云 CDN 分发。
- 后端 \`skill-api\` 与构建队列 \`skill-worker\` 运行在 hk-web-1 的 Docker 中，目录 \`/srv/skillhub\`。
- 发布后端：\`cd /srv/skillhub && git pull && docker compose up -d --build skill-api\`。
- 发布前先确认没有运行中的构建任务（skill 分组），否则会打断用户的技能包构建。

## 常见问题

### 构建任务失败，提示上游 429

镜像仓库限流。等待 10 分钟后在面板重跑；连续出现时检查 \`skill-worker\` 的并发配置（默认 4）。

### API 延迟突然升高

先看 redis 容器内存是否接近上限，再看 hk-web-1 的 CPU。必要时执行「重启 skill-worker」释放积压任务。

### CDN 命中率下降

通常是前端发布后资源指纹变化，1 小时内会恢复；持续下降时检查回源地址是否可达。

## 规则

1. 生产环境只读排查，修改配置前先在群里说明。
2. 工作日 10:00–22:00 不做数据库结构变更。
3. 重启容器前必须确认没有运行中的 skill 任务。
4. 任何凭证都从主机的 \`/etc/skillhub/env\` 读取，不写进脚本或日志。
`;
