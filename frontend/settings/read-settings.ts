import { finite, textOf } from "../core/format";
import { isRecord } from "../core/types/loose";
import type { ModelProtocol } from "../core/types/settings";
import { BUCKETS } from "./general-form";
import { PROTOCOLS, THINKING_LEVELS } from "./model-form";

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

// Some servers answer a flag as 1 or 0.
const flag = (value: unknown) => value === true || value === 1;

/** A list of model ids: texts only, no empty or repeated one. */
export function modelIds(value: unknown): string[] {
  return Array.isArray(value) ? [...new Set(value.filter((m): m is string => typeof m === "string" && m !== ""))] : [];
}

export function readSettings(answer: unknown): SettingsView {
  const s = isRecord(answer) ? answer : {};
  const protocol = PROTOCOLS.find((p) => p.key === s.modelProtocol)?.key;
  const bucket = finite(s.usageBucketMinutes);
  const thinking = textOf(s.thinkingLevel);
  return {
    version: textOf(s.version),
    updateAPI: flag(s.updateAPI),
    modelProtocol: protocol,
    modelBaseUrl: textOf(s.modelBaseUrl),
    model: textOf(s.model),
    models: modelIds(s.models),
    thinkingLevel: THINKING_LEVELS.some((t) => t.key === thinking) ? thinking : "medium",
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
