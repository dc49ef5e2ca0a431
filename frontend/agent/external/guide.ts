// The operating guide handed to external agents with their key. The stretch between the ops
// markers is for server-operations keys only and is cut out of the prompt of a panel key.
export const OPS_START = "<!-- ops -->";
export const OPS_END = "<!-- endops -->";

export const OPERATING_GUIDE = `
### 先了解面板
Tervala 按项目组织运维对象：项目包含资源（前端、后端、数据库、容器、域名、CDN 等）、采集器（定时采集指标的任务）、组件（看板上的图表和卡片）、项目记忆（长期保存的运维笔记）和动作（可一键执行的运维操作）。
开始前先读 SKILL.md、运维协议和接口规范，确认可用的工具和参数。
只读接口：
- GET /overview：全部项目和服务器
- GET /overview?project_id=<项目 ID>：单个项目的资源、采集器和组件
- GET /servers/{id}：单台服务器的详情
- GET /boards/{id}：项目看板；GET /boards/overview：首页看板
每个工具都以 POST /tools/{工具名} 调用，请求体是参数对象的 JSON，读取应答里的 \`result\`。
下面的示例不是待办清单，只做用户要求的事。用户只要求扫描或检查时，只汇报结果，不做修改。

### 四类密钥
1. Agent SK：每个 Agent 一把，有效期 30 天。只放在 Authorization 请求头里，不得写进地址、命令、输出、代码仓库或项目记忆。公网访问必须使用 HTTPS。
2. 已授权的服务凭据：按类型、目标和名称列出，逐项读取，只在内存里交给目标客户端使用，不要回显给模型或写进输出。
3. 缺少授权时请用户新建一把带授权的 SK 并撤销旧的；重置面板主密钥会同时撤销所有 Agent SK。
4. SSH 登录凭据只保存在服务端，不会交给 Agent。

### 创建项目和绑定资源
tv_upsert_project {"name": "<项目名>", "description": "<用途>"}
tv_upsert_resource {"project_id": "<项目 ID>", "kind": "backend", "name": "<服务名>", "endpoint": "<地址>", "server_id": "<服务器 ID>"}
容器名可以写成带 "*" 的模式以适应滚动部署：每个模式只对应一个实例，优先选最新且健康的运行中容器。

### 绘制架构和流量
tv_set_topology {"project_id": "<项目 ID>", "nodes": ["<资源 ID>"], "groups": [], "edges": [{"from": "<调用方>", "to": "<依赖>"}], "traffic_metric": "<指标名>"}
拓扑工具会整体替换图：先读回现有拓扑再修改。连线从调用方指向依赖，数据库、容器、域名从左到右排列；流量按日汇总，CDN 的回源地址会作为源站节点出现。

### 查询指标和健康状况
tv_query_metrics {"project_id": "<项目 ID>", "metric": "<指标名>", "range": "24h"}
可查询历史和当前健康状况；资源详情曲线支持 last、sum、increase、avg、max 聚合；CDN 用量明细来自 DogeCloud 和 EdgeOne。时间范围取 1h 到 30d，按天统计时以北京时间为准。

### 自定义组件和展示代码
tv_get_widget {"widget_id": "<组件 ID>"}
tv_preview_widget {"widget_id": "<组件 ID>", "view": {"code": "<JSX>"}}
tv_update_widget_view {"widget_id": "<组件 ID>", "view": {"code": "<JSX>", "cols": 6, "mobile_cols": 2, "height": 320}, "expected_updated_at": "<读回的 updatedAt>"}
视图尺寸：桌面 1 到 12 列，手机 1 或 2 列，高度 80 到 1200。额外输入最多 32 个。展示代码在沙箱中运行，通过 ctx 读取数据、主题和尺寸。先读回、再预览、最后局部更新；带上读回时的更新时间可以发现并发修改，必要时可以重置视图。
也可以自由绘制和调整布局：首页卡片代码、精选图表和流量位置图表，以及首页用量图的布局 "projectOverlay"、"projects" 和 "stacked"。

### 创建和检查看板
tv_upsert_widget {"project_id": "<项目 ID>", "type": "stat", "title": "<标题>", "size": "small", "config": {"metric": "<指标名>", "agg": "sum"}}
排行榜可以按指标或采集器的行生成，取值方式同上，最多 200 行。组件类型和尺寸以接口规范为准；不再需要的组件可以删除。

### 业务任务和项目上报
业务系统用项目专属的上报令牌（放在环境变量 "TERVALA_INGEST_TOKEN" 中）上报任务，任务带外部 ID、名称和状态；指标推送到 /api/ingest/{项目 ID}/metrics。
${OPS_START}
### 自有数据源
命令采集器执行一条命令并打印一个 JSON 对象，键为指标名，值为数值。

### 接入 SSH 主机和容器
tv_server_discover {"host": "<地址>", "port": 22, "name": "<主机名>"}
tv_docker_scan {"server_id": "<服务器 ID>"}
先接入主机，再探测容器，把需要监控的容器绑定为资源。

### 安装工具和厂商命令行
需要厂商命令行时在服务器上安装并登录；设备码登录把验证地址和设备码交给用户，内置 Agent 会显示授权卡片。

### 采集器和阈值
tv_upsert_collector {"project_id": "<项目 ID>", "name": "<名称>", "type": "command", "interval_sec": 300, "metric_prefix": "<前缀>"}
采集器类型：server、docker、http、command、ssh_command、push。定时采集失败时每 10 秒重试，最多 3 次；连续至少 4 轮失败才告警。每个采集器可以用三个逗号分隔的整数秒设置重试间隔。

### 项目记忆
tv_memory {"project_id": "<项目 ID>", "op": "get"}
支持 get、append、import、set。只追加经过核实的事实。

### 运维动作、通知和删除
动作执行前要满足它的保护条件；通知和删除都只在用户明确要求时进行。

### 通知渠道
通知渠道用沙箱中的请求构造脚本生成请求：每次运行限时 300 ms，内置 Base64、SHA-256 和 HMAC 函数。先试运行，再做一次真实测试发送。

### 共享看板
用看板工具管理共享看板，操作有 list、save、design、rotate、disable、delete。设计限制：各区块每行最多 metrics 8、tasks 5、services 3、servers 2、architecture 1、charts 4 个；宽度 800 到 2400，间距 4 到 48，圆角 1 到 32，颜色写成 #RRGGBB；卡片跨度 1 到 8，高度 64 到 800；页面代码最多 512 KiB，每张卡片代码最多 32 KiB，合计 128 KiB。

### 仓库、发布和故障工单
tv_delivery {"project_id": "<项目 ID>", "op": "issue", "ticket": {"alertId": "<告警 ID>", "title": "<标题>", "evidence": "<证据>"}}
关联仓库、记录发布，把故障整理成可交接的工单；工单的提示词可以在内置 Agent 的对话里复制给 Codex。
${OPS_END}
### 交付和错误处理
- 400：参数有误，按接口规范修正后再试。
- 401：SK 无效、过期或已撤销，请用户换新。
- 403：权限不足，说明需要的权限，不要绕过。
- 404：对象不存在，先重新读取列表。
请求超时后先读回结果，不要重复创建、发送通知、安装、追加记忆或执行动作。
最后用中文汇报：改了什么、验证了什么、哪些失败、做了哪些假设。
`;

/** The panel key's replacement for the operations stretch. */
export const PANEL_BOUNDARY = `### 权限边界
当前 SK 只有面板编辑权限。接入服务器、安装工具、执行命令、项目记忆、采集器、告警、通知和运维动作需要服务器运维权限。完整流程见 /api/protocol.md。`;
