import { isRecord } from "../core/types/loose";

export interface AgentStatusView {
  installing: boolean;
  ompPath: string;
  ompVersion: string;
  probeError: string;
  exitErr: string;
  engine: string;
  log: string;
}

// Texts only: a path or an error of another type is no fact at all.
const text = (value: unknown): string => (typeof value === "string" ? value : "");

export function readAgentStatus(answer: unknown): AgentStatusView {
  const s = isRecord(answer) ? answer : {};
  return {
    installing: s.installing === true,
    ompPath: text(s.ompPath),
    ompVersion: text(s.ompVersion),
    probeError: text(s.probeError),
    exitErr: text(s.exitErr),
    engine: text(s.engine),
    log: text(s.log),
  };
}

export const ENGINES = [
  { key: "auto", label: "自动" },
  { key: "omp", label: "oh-my-pi" },
  { key: "builtin", label: "内置引擎" },
] as const;

export const APPROVAL_MODES = [
  { key: "yolo", label: "自动执行（高风险）" },
  { key: "write", label: "修改类操作需确认" },
  { key: "always-ask", label: "每条命令都确认（推荐）" },
] as const;

export const YOLO_QUESTION = "允许 Agent 在本机和已连接的服务器上自动执行命令及修改配置？";

/** The engine pill: a failed start first, then whether it is installed. */
export function enginePill(s: AgentStatusView): { text: string; ok: boolean } {
  if (s.probeError) return { text: "oh-my-pi 启动失败", ok: false };
  if (s.ompPath) return { text: "oh-my-pi 已安装", ok: true };
  return { text: "oh-my-pi 未安装", ok: false };
}

/** The toast once an install is no longer running. */
export function installOutcome(s: AgentStatusView): { text: string; kind: "info" | "error" } | null {
  const failure = s.probeError || s.exitErr;
  if (failure) return { text: "安装失败：" + failure, kind: "error" };
  if (s.ompPath) return { text: "oh-my-pi 已安装", kind: "info" };
  return null;
}
