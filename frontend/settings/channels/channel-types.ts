import type { ChannelType, Severity } from "../../core/types/channel";

/** One configuration field of a ready-made channel type. */
export interface ChannelField {
  key: string;
  label: string;
  placeholder?: string;
  /** A credential: shown masked once stored and never sent back unless retyped. */
  secret?: boolean;
  /** May be left empty; a stored value may then be cleared. */
  optional?: boolean;
}

export interface ChannelTypeInfo {
  key: ChannelType;
  label: string;
  fields: readonly ChannelField[];
  hint?: string;
}

export const CHANNEL_TYPES: readonly ChannelTypeInfo[] = [
  { key: "script", label: "自定义通知 · JavaScript", fields: [], hint: "新建渠道默认关闭。保存后可先预演，再单独测试。" },
  {
    key: "bark",
    label: "Bark（iOS 推送）",
    fields: [
      { key: "key", label: "Device Key", placeholder: "Bark App 里的 key", secret: true },
      { key: "server", label: "服务器（可选）", placeholder: "https://api.day.app", optional: true },
    ],
    hint: "严重告警会以「时效性通知」响铃",
  },
  {
    key: "feishu",
    label: "飞书机器人",
    fields: [{ key: "webhook", label: "Webhook 地址", placeholder: "https://open.feishu.cn/open-apis/bot/v2/hook/…", secret: true }],
  },
  {
    key: "dingtalk",
    label: "钉钉机器人",
    fields: [{ key: "webhook", label: "Webhook 地址", placeholder: "https://oapi.dingtalk.com/robot/send?access_token=…", secret: true }],
    hint: "关键词安全设置请包含「Tervala」或项目名",
  },
  {
    key: "wecom",
    label: "企业微信机器人",
    fields: [{ key: "webhook", label: "Webhook 地址", placeholder: "https://qyapi.weixin.qq.com/cgi-bin/webhook/send?key=…", secret: true }],
  },
  { key: "serverchan", label: "Server 酱（微信）", fields: [{ key: "sendKey", label: "SendKey", secret: true }] },
  { key: "pushplus", label: "PushPlus（微信）", fields: [{ key: "token", label: "Token", secret: true }] },
  {
    key: "telegram",
    label: "Telegram",
    fields: [
      { key: "botToken", label: "Bot Token", secret: true },
      { key: "chatId", label: "Chat ID" },
      { key: "apiBase", label: "API 地址（可选，可填反代）", placeholder: "https://api.telegram.org", optional: true },
    ],
  },
  {
    key: "ntfy",
    label: "ntfy",
    fields: [
      { key: "topic", label: "Topic" },
      { key: "server", label: "服务器（可选）", placeholder: "https://ntfy.sh", optional: true },
      { key: "token", label: "Token（可选）", secret: true, optional: true },
    ],
  },
  {
    key: "webhook",
    label: "通用 Webhook",
    fields: [
      { key: "url", label: "URL" },
      { key: "authorization", label: "Authorization 头（可选）", secret: true, optional: true },
    ],
    hint: "POST JSON {title, message, source, at}",
  },
];

const BY_KEY = new Map<string, ChannelTypeInfo>(CHANNEL_TYPES.map((t) => [t.key, t]));

/** The type's entry, or undefined for a type this client does not know. */
export const channelTypeInfo = (type: string): ChannelTypeInfo | undefined => BY_KEY.get(type);

/** The type's label, or the raw type when unknown. */
export const channelTypeLabel = (type: string): string => BY_KEY.get(type)?.label ?? type;

export interface SeverityChoice {
  key: Severity;
  /** In the dialog's select. */
  label: string;
  /** In the list. */
  short: string;
}

export const SEVERITIES: readonly SeverityChoice[] = [
  { key: "info", label: "全部（含恢复通知、授权提醒）", short: "全部" },
  { key: "warning", label: "警告及以上", short: "警告及以上" },
  { key: "critical", label: "仅严重", short: "仅严重" },
];

export const DEFAULT_SEVERITY: Severity = "warning";

export const severityShort = (key: string): string => SEVERITIES.find((s) => s.key === key)?.short ?? "";

export const DEFAULT_SCRIPT_CODE = `function build(event, params, secrets) {
  const request = {
    method: "POST",
    body: {
      project: event.project,
      title: event.title,
      message: event.message,
      severity: event.severity,
    },
  };
  if (secrets.token) request.headers = { Authorization: "Bearer " + secrets.token };
  return request;
}

function accept(status, data) {
  return status >= 200 && status <= 299;
}
`;

/** The configuration a new script channel starts with. */
export const defaultScriptConfig = (): Record<string, string> => ({ endpoint: "", params: "{}", code: DEFAULT_SCRIPT_CODE });
