import type { AgentStatus, Settings } from "../../core/types/settings";

/** The part of the settings a write may change; the rest is fixed for the demo. */
export type StoredSettings = Pick<
  Settings,
  "usageCurve" | "usageBucketMinutes" | "approvalMode" | "modelProtocol" | "modelBaseUrl" | "hasApiKey" | "model" | "models" | "thinkingLevel"
>;

export function sampleSettings(): StoredSettings {
  return {
    usageCurve: "interval",
    usageBucketMinutes: 5,
    approvalMode: "yolo",
    modelProtocol: "openai",
    modelBaseUrl: "https://llm.demo.example/v1",
    hasApiKey: true,
    model: "demo-chat",
    models: ["demo-chat", "demo-reasoner"],
    thinkingLevel: "medium",
  };
}

export const OMP_PATH = "/opt/tervala/omp/bin/omp";

export const FIXED_SETTINGS: Omit<Settings, keyof StoredSettings> = {
  engine: "auto",
  defaultInterval: 300,
  updateAPI: true,
  version: "demo",
  instanceName: "演示运维台",
  publicUrl: "https://ops.demo.example",
  detectedUrl: "http://192.0.2.10:7241",
  ompPath: OMP_PATH,
};

export const AGENT_STATUS: AgentStatus = {
  engine: "omp",
  installing: false,
  ompPath: OMP_PATH,
  ompVersion: "0.9.4",
  probeError: "",
  exitErr: "",
  log: "",
};

/** Two sample model names per protocol; unknown protocols are answered as "openai". */
export const DISCOVERED_MODELS: Readonly<Record<string, string[]>> = {
  openai: ["demo-chat", "demo-reasoner"],
  responses: ["demo-responses", "demo-responses-mini"],
  anthropic: ["demo-anthropic-large", "demo-anthropic-small"],
  gemini: ["demo-gemini-pro", "demo-gemini-flash"],
};
