// The sample texts and tool outputs of the scripted Agent.

export const DEMO_LINE =
  "这里是演示模式：Agent 不会在这台机器上执行任何命令，回答只来自演示数据。\n\n" +
  "连接到真实的 Tervala 服务端后，Agent 会按需安装命令行工具、引导你完成云厂商授权、通过 SSH 登录你的服务器排查问题，并把采集器和面板配置好。";

export const NO_ALERT_LINE = "演示项目当前没有可以关联的告警，所以没有生成工单。";
export const TICKET_LINE =
  "已根据告警生成一张演示故障工单，并关联了告警之前最近一次成功的发布。点工单卡片上的「复制给 Codex」，就能把交接说明交给本地的编码 Agent。";
export const TICKET_SUGGESTION = "先在本地复现构建队列拉取基础镜像时的 429，再给镜像拉取加缓存或退避重试，并补一条回归测试。";

export const QUERY_PLAN = "先读取演示面板的整体状态，再按问题挑出相关的数据汇总。";
export const DOCKER_PLAN = "用 docker ps 读取本机容器的运行状态和健康检查结果，只汇报，不接入任何项目。";
export const QUERY_DONE = "查询完成。当前使用演示数据。";

export const DOCKER_PROGRESS = "正在读取容器运行状态…";

const container = (name: string, image: string, ports: string, state: string, status: string) => ({ name, image, ports, state, status });

export const CONTAINERS = [
  container("edge-nginx", "nginx:1.27-alpine", "0.0.0.0:443->443/tcp", "running", "Up 12 days (healthy)"),
  container("skill-api", "registry.example.com/skillhub/api:1.8.2", "", "running", "Up 19 hours (healthy)"),
  container("skill-worker", "registry.example.com/skillhub/worker:1.8.2", "", "running", "Up 19 hours (unhealthy)"),
  container("redis", "redis:7.2", "", "running", "Up 12 days (healthy)"),
  container("postgres", "postgres:16", "", "running", "Up 12 days (healthy)"),
  container("metrics-agent", "registry.example.com/ops/metrics-agent:0.9", "", "running", "Up 3 days (healthy)"),
  container("backup-once", "registry.example.com/ops/backup:2.1", "", "exited", "Exited (0) 5 hours ago"),
];

export const DOCKER_SUMMARY =
  "**本机共 7 个容器：6 个运行中，1 个已退出。** 其中 `skill-worker` 的健康检查未通过（unhealthy），建议先看它的日志；`backup-once` 是一次性备份任务，退出码 0，属于正常结束。\n\n" +
  "按你的要求只做了汇报，没有把这些容器接入任何项目。";

export const LOAD_COMMAND = "uptime && free -m";
export const LOAD_RESULT = [
  " 14:17:42 up 12 days,  3:08,  1 user,  load average: 0.62, 0.71, 0.66",
  "               total        used        free      shared  buff/cache   available",
  "Mem:            7941        5633         402          61        1905        2012",
  "Swap:           2047         118        1929",
].join("\n");

export const OVERVIEW_RESULT = JSON.stringify({ projects: 4, down: 1, warn: 1, openAlerts: 2, servers: 3 });

export const SITES = [
  { label: "docs.example.com", description: "文档站 · 约 2.7 万次请求/天" },
  { label: "go.example.com", description: "短链服务 · 约 8 千次请求/天" },
  { label: "status.example.com", description: "状态页 · 约 1 千次请求/天" },
];

export const AUTH_URL =
  "https://dash.cloudflare.com/oauth2/auth?response_type=code&client_id=demo&redirect_uri=http%3A%2F%2Flocalhost%3A8976%2Foauth%2Fcallback&state=demo";

export const ONBOARDING = {
  install: "npm install -g wrangler",
  installResult: "added 1 package in 9s\nwrangler 3.99.0",
  login: "nohup wrangler login --browser=false > /tmp/wrangler-login.log 2>&1 & sleep 2; cat /tmp/wrangler-login.log",
  loginResult: "Attempting to login via OAuth...\nPlease visit the following link to authorise:\n" + AUTH_URL,
  linkTitle: "登录 Cloudflare",
  instructions: "点「打开授权页面」在浏览器里登录并授权；授权后浏览器会跳到 localhost 的地址，把地址栏里的完整地址粘贴回来即可。",
  sent: "我把 Cloudflare 的授权链接发在上面了，也推送了一条通知到你的手机。",
  found: "演示模式下视为已经授权完成：你的账号下找到了 3 个站点。选择要接入监控的站点，我来配置采集和首页面板。",
  askTitle: "选择要接入监控的站点",
  question: "要接入哪些站点？",
};

export const ANALYTICS_SCRIPT = 'node cf-analytics.mjs --zone "$ZONE" --since 5m';

export function followUpSummary(sites: string): string {
  return [
    `已把 **${sites}** 接入演示项目的监控：`,
    "",
    "- 每 5 分钟采集一次请求数、流量和缓存命中率（指标前缀 `cf.`）；",
    "- 首页的项目卡片上新增了一个置顶的请求数组件，按当天累计；",
    "- 连续两次检查失败时会发出告警。",
    "",
    "下一步可以：",
    "1. 给请求数设一个阈值规则，流量突增时提醒你；",
    "2. 把域名的 DNS 和证书到期时间也加入监控。",
  ].join("\n");
}
