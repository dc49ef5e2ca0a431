import { bool, list, literal, num, optional, str, type Shape } from "./shape";
import { usageCurveCheck, type UsageCurve } from "./metric";

export type ModelProtocol = "openai" | "responses" | "anthropic" | "gemini";
export type ApprovalMode = "yolo" | "write" | "always-ask";

/** GET /api/settings and the answer of PATCH /api/settings. */
export interface Settings {
  version: string;
  /** The server offers /api/update. */
  updateAPI: boolean;
  /** Absent on older servers, which speak only "openai". */
  modelProtocol?: ModelProtocol;
  modelBaseUrl: string;
  model: string;
  models: string[];
  thinkingLevel: string;
  hasApiKey: boolean;
  engine: string;
  approvalMode: ApprovalMode;
  instanceName: string;
  publicUrl: string;
  detectedUrl: string;
  defaultInterval: number;
  usageCurve: UsageCurve;
  /** 5, 15, 30 or 60. */
  usageBucketMinutes: number;
  /** Where the external Agent engine is installed. */
  ompPath: string;
}

/** POST /api/settings/models/discover. */
export interface ModelDiscovery {
  models: string[];
  baseUrl?: string;
}

/** GET /api/agent/status. */
export interface AgentStatus {
  engine: string;
  installing: boolean;
  ompPath: string;
  ompVersion: string;
  probeError: string;
  exitErr: string;
  log: string;
}

export const settingsShape: Shape<Settings> = {
  version: str,
  updateAPI: bool,
  modelProtocol: optional(literal("openai", "responses", "anthropic", "gemini")),
  modelBaseUrl: str,
  model: str,
  models: list(str),
  thinkingLevel: str,
  hasApiKey: bool,
  engine: str,
  approvalMode: literal("yolo", "write", "always-ask"),
  instanceName: str,
  publicUrl: str,
  detectedUrl: str,
  defaultInterval: num,
  usageCurve: usageCurveCheck,
  usageBucketMinutes: literal(5, 15, 30, 60),
  ompPath: str,
};

export const modelDiscoveryShape: Shape<ModelDiscovery> = { models: list(str), baseUrl: optional(str) };

export const agentStatusShape: Shape<AgentStatus> = {
  engine: str,
  installing: bool,
  ompPath: str,
  ompVersion: str,
  probeError: str,
  exitErr: str,
  log: str,
};
