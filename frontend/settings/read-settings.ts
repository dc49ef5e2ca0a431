import { finite, textOf } from "../core/format";
import { isRecord } from "../core/types/loose";
import type { ModelProtocol } from "../core/types/settings";

/** The settings record as this page reads it: every field typed, whatever the server sent. */
export interface SettingsView {
  version: string;
  updateAPI: boolean;
  /** Absent on older servers, which speak only "openai". */
  modelProtocol: ModelProtocol | undefined;
  modelBaseUrl: string;
  model: string;
  models: string[];
  thinkingLevel: string;
  hasApiKey: boolean;
  engine: string;
  approvalMode: string;
  instanceName: string;
  publicUrl: string;
  detectedUrl: string;
  defaultInterval: number | null;
  usageCurve: "cumulative" | "interval";
  usageBucketMinutes: number;
}

export const PROTOCOL_KEYS: readonly ModelProtocol[] = ["openai", "responses", "anthropic", "gemini"];
const BUCKETS = [5, 15, 30, 60];
const THINKING = ["off", "low", "medium", "high"];

// Some servers answer a flag as 1 or 0.
const flag = (value: unknown) => value === true || value === 1;

export function readSettings(answer: unknown): SettingsView {
  const s = isRecord(answer) ? answer : {};
  const protocol = PROTOCOL_KEYS.find((p) => p === s.modelProtocol);
  const bucket = finite(s.usageBucketMinutes);
  const thinking = textOf(s.thinkingLevel);
  return {
    version: textOf(s.version),
    updateAPI: flag(s.updateAPI),
    modelProtocol: protocol,
    modelBaseUrl: textOf(s.modelBaseUrl),
    model: textOf(s.model),
    models: Array.isArray(s.models) ? [...new Set(s.models.filter((m): m is string => typeof m === "string" && m !== ""))] : [],
    thinkingLevel: THINKING.includes(thinking) ? thinking : "medium",
    hasApiKey: flag(s.hasApiKey),
    engine: textOf(s.engine),
    approvalMode: textOf(s.approvalMode),
    instanceName: textOf(s.instanceName),
    publicUrl: textOf(s.publicUrl),
    detectedUrl: textOf(s.detectedUrl),
    defaultInterval: finite(s.defaultInterval),
    usageCurve: s.usageCurve === "interval" ? "interval" : "cumulative",
    usageBucketMinutes: bucket !== null && BUCKETS.includes(bucket) ? bucket : 5,
  };
}
