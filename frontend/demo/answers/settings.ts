import type { Channel } from "../../core/types/channel";
import type { ModelDiscovery, ModelProtocol, Settings } from "../../core/types/settings";
import { MASK } from "../data/channels";
import { DISCOVERED_MODELS, FIXED_SETTINGS } from "../data/settings";
import type { DemoState } from "../state";

type Body = Record<string, unknown>;

const APPROVAL_MODES = new Set(["yolo", "write", "always-ask"]);
const CURVES = new Set(["cumulative", "interval"]);
const BUCKETS = new Set([5, 15, 30, 60]);
const PROTOCOLS = new Set(["openai", "responses", "anthropic", "gemini"]);

export function settingsAnswer(state: DemoState): Settings {
  return { ...FIXED_SETTINGS, ...state.settings };
}

const text = (value: unknown, fallback: string) => (typeof value === "string" ? value : fallback);

/**
 * A write changes only what it may: the approval mode, the usage curve and its bucket (values outside
 * their choices keep the previous ones) and, with a protocol, the model settings. A stored key stays
 * valid only for the same base address.
 */
export function writeSettings(state: DemoState, body: Body): Settings {
  const s = state.settings;
  if (typeof body.approvalMode === "string" && APPROVAL_MODES.has(body.approvalMode)) s.approvalMode = body.approvalMode as Settings["approvalMode"];
  if (typeof body.usageCurve === "string" && CURVES.has(body.usageCurve)) s.usageCurve = body.usageCurve as Settings["usageCurve"];
  if (typeof body.usageBucketMinutes === "number" && BUCKETS.has(body.usageBucketMinutes)) s.usageBucketMinutes = body.usageBucketMinutes;
  if (typeof body.modelProtocol === "string" && PROTOCOLS.has(body.modelProtocol)) {
    const previousBase = s.modelBaseUrl;
    s.modelProtocol = body.modelProtocol as ModelProtocol;
    s.modelBaseUrl = text(body.modelBaseUrl, s.modelBaseUrl);
    s.model = text(body.model, s.model);
    if (Array.isArray(body.models)) s.models = body.models.filter((m): m is string => typeof m === "string");
    s.thinkingLevel = text(body.thinkingLevel, s.thinkingLevel);
    const newKey = typeof body.modelApiKey === "string" && body.modelApiKey.trim() !== "";
    s.hasApiKey = newKey || (s.hasApiKey && s.modelBaseUrl === previousBase);
  }
  return settingsAnswer(state);
}

export function discoverModels(body: Body): ModelDiscovery {
  const protocol = typeof body.modelProtocol === "string" && PROTOCOLS.has(body.modelProtocol) ? body.modelProtocol : "openai";
  return { models: [...DISCOVERED_MODELS[protocol]], baseUrl: text(body.baseUrl, "") };
}

const CHANNEL_FIELDS = ["name", "type", "enabled", "minSeverity", "projectId"] as const;

/** Every given value masked, blank ones dropped: secrets and service settings never come back in the clear. */
function masked(stored: Record<string, string>, given: unknown): Record<string, string> {
  const out = { ...stored };
  if (!given || typeof given !== "object") return out;
  for (const [key, value] of Object.entries(given as Record<string, unknown>)) {
    if (typeof value === "string" && value.trim() !== "") out[key] = MASK;
    else if (typeof value === "number" || typeof value === "boolean") out[key] = MASK;
    else delete out[key];
  }
  return out;
}

/** Creates a channel, or updates the one named; answers its id. */
export function writeChannel(state: DemoState, id: string | undefined, body: Body): { id: string } {
  const index = id ? state.channels.findIndex((c) => c.id === id) : -1;
  const stored = index >= 0 ? state.channels[index] : undefined;
  const type = text(body.type, stored?.type ?? "webhook");
  const picked: Partial<Channel> = {};
  for (const field of CHANNEL_FIELDS) if (body[field] !== undefined) Object.assign(picked, { [field]: body[field] });
  const script = type === "script";
  let config: Record<string, string>;
  if (script) {
    const given = body.config && typeof body.config === "object" ? (body.config as Record<string, unknown>) : {};
    config = { ...(stored?.config ?? {}), ...Object.fromEntries(Object.entries(given).map(([k, v]) => [k, String(v ?? "")])) };
  } else {
    // A field left out keeps its stored value: the client never sends a mask back in its place.
    config = masked(stored?.config ?? {}, body.config);
  }
  const record: Channel = {
    name: "",
    minSeverity: "warning",
    projectId: "",
    lastSentAt: "",
    enabled: !script,
    ...stored,
    ...picked,
    id: stored?.id ?? `chn_${state.nextId()}`,
    type,
    config,
    secrets: masked(stored?.secrets ?? {}, body.secrets),
    lastError: "",
  };
  if (index >= 0) state.channels[index] = record;
  else state.channels.push(record);
  return { id: record.id };
}

export function deleteChannel(state: DemoState, id: string): void {
  state.channels = state.channels.filter((c) => c.id !== id);
}
