/** Tool name to its label, for steps whose call has no summary of its own. */
export const TOOL_LABELS: Readonly<Record<string, string>> = {
  tv_delivery: "部署与工单",
  tv_docker_scan: "扫描本机 Docker",
  bash: "执行命令",
  read: "读取文件",
  write: "写入文件",
  edit: "编辑文件",
  grep: "搜索内容",
  find: "查找文件",
  ls: "列目录",
  web_search: "联网搜索",
  fetch: "抓取网页",
  task: "子任务",
  todo_write: "更新待办",
  tv_monitor_resource: "启用资源监控",
  tv_get_monitor_history: "查询资源历史与采集日志",
  tv_get_topology: "读取项目架构",
  tv_set_topology: "保存架构与流量图",
  tv_overview: "查看面板状态",
  tv_upsert_project: "创建/更新项目",
  tv_upsert_resource: "关联资源",
  tv_server_exec: "在服务器执行",
  tv_server_discover: "探查服务器",
  tv_upsert_collector: "配置采集器",
  tv_run_collector: "立即采集",
  tv_upsert_widget: "配置面板组件",
  tv_get_widget: "读取组件与源码",
  tv_preview_widget: "预览组件数据",
  tv_update_widget_view: "更新组件代码与布局",
  tv_query_metrics: "查询指标",
  tv_push_metrics: "写入指标",
  tv_upsert_alert_rule: "配置告警规则",
  tv_memory: "项目记忆",
  tv_tasks: "查看业务任务",
  tv_upsert_action: "定义运维动作",
  tv_run_action: "执行运维动作",
  tv_notify: "推送通知",
  tv_get_channel: "读取通知渠道",
  tv_upsert_channel: "维护通知渠道",
  tv_test_channel: "验证通知渠道",
  tv_delete: "删除对象",
};

const COMMAND_TOOLS = new Set(["bash", "tv_server_exec"]);

export const isCommandTool = (name: string) => COMMAND_TOOLS.has(name);

/** The label of a tool, empty for one the table does not know. */
export const toolLabel = (name: string) => (Object.hasOwn(TOOL_LABELS, name) ? TOOL_LABELS[name] : "");
