import { bool, dict, literal, object, optional, str, type Shape } from "./shape";

export type ChannelType = "script" | "bark" | "feishu" | "dingtalk" | "wecom" | "serverchan" | "pushplus" | "telegram" | "ntfy" | "webhook";

export type Severity = "info" | "warning" | "critical";

/** A notification channel. Secret values never leave the server; only their names are read. */
export interface Channel {
  id: string;
  name: string;
  type: ChannelType | string;
  enabled: boolean;
  minSeverity: Severity;
  /** Empty for all projects. */
  projectId: string;
  config: Record<string, string>;
  secrets: Record<string, string>;
  lastSentAt: string;
  lastError: string;
}

/** POST /api/channels/{id}/test. */
export interface ChannelTestAnswer {
  demo?: boolean;
  skipped?: boolean;
  preview?: boolean;
  method?: string;
  sent?: boolean;
}

export const channelShape: Shape<Channel> = {
  id: str,
  name: str,
  type: str,
  enabled: bool,
  minSeverity: literal("info", "warning", "critical"),
  projectId: str,
  config: dict(str),
  secrets: dict(str),
  lastSentAt: str,
  lastError: str,
};
export const channelCheck = object<Channel>(channelShape);

export const channelTestAnswerShape: Shape<ChannelTestAnswer> = {
  demo: optional(bool),
  skipped: optional(bool),
  preview: optional(bool),
  method: optional(str),
  sent: optional(bool),
};
