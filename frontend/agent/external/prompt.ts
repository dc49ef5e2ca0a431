import { agentDocuments, apiRoot } from "./documents";
import { OPERATING_GUIDE, OPS_END, OPS_START, PANEL_BOUNDARY } from "./guide";
import { expiryDate, type AgentKey } from "./keys";

export const TOKEN_ON_COPY = "〈复制提示词时填入当前 Agent SK〉";
export const TOKEN_AFTER_CREATE = "〈生成 Agent SK 后自动填入〉";

export interface PromptInput {
  /** The server address (the demo's stand-in on the demo connection). */
  base: string;
  key: Pick<AgentKey, "scope" | "expiresMs" | "credentials"> | null;
  /** The key in clear when revealed; otherwise a placeholder is written. */
  token: string | null;
  task: string;
  /** Formats the expiry; the local zone unless a test names one. */
  timeZone?: string;
}

/** The guide for a scope: a panel key's guide has the boundary section in place of the operations stretch. */
export function tailoredGuide(scope: AgentKey["scope"] | null, guide = OPERATING_GUIDE): string {
  const lines = guide.split("\n");
  const start = lines.findIndex((line) => line.trim() === OPS_START);
  const end = lines.findIndex((line, i) => i > start && line.trim() === OPS_END);
  if (start < 0 || end < 0) return guide.trim();
  const stretch = scope === "panel" ? [PANEL_BOUNDARY] : lines.slice(start + 1, end);
  return [...lines.slice(0, start), ...stretch, ...lines.slice(end + 1)].join("\n").trim();
}

function permissions(key: PromptInput["key"]): string {
  if (!key) return "下方展示全部操作，实际权限以生成的 SK 为准";
  return `${key.scope === "ops" ? "服务器运维和面板编辑" : "面板编辑"}，已授权读取 ${key.credentials.length} 项服务凭据`;
}

/** The prompt that tells an external agent where the API is, which key to use and how to work. */
export function buildPrompt({ base, key, token, task, timeZone }: PromptInput): string {
  const root = apiRoot(base);
  const lines = ["使用 Tervala 运维面板 API 完成我指定的任务。"];
  if (task.trim() !== "") lines.push("任务：" + task.trim());
  lines.push("");
  for (const doc of agentDocuments(base, key?.scope ?? null)) lines.push(`${doc.label}：${doc.url}`);
  lines.push("API 根地址：" + root, "项目和服务器列表：" + root + "/overview", "首页看板：" + root + "/boards/overview");
  lines.push("自定义组件请先调用 tv_get_widget，使用 tv_preview_widget 核对数据，再由 tv_update_widget_view 保存 JSX、数据绑定和尺寸。");
  lines.push("请求头：Authorization: Bearer " + (token ?? (key ? TOKEN_ON_COPY : TOKEN_AFTER_CREATE)));
  // A key whose expiry the server left out or garbled gets no line rather than a wrong one.
  if (!key) lines.push("凭证到期：生成后 30 天");
  else if (key.expiresMs !== null) lines.push("凭证到期：" + expiryDate(key.expiresMs, timeZone));
  lines.push("权限：" + permissions(key));
  lines.push("只在上述 API 根地址下使用该凭证。运维协议可以匿名读取。不得记录或转发密钥。");
  lines.push("", tailoredGuide(key?.scope ?? null));
  return lines.join("\n");
}
