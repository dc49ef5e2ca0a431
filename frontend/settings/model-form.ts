import type { ModelProtocol } from "../core/types/settings";
import type { SettingsView } from "./read-settings";

export interface ProtocolInfo {
  key: ModelProtocol;
  label: string;
  /** The path the server adds itself; named in the address hint. */
  path: string;
  /** The version suffix of the placeholder address. */
  suffix: string;
}

export const PROTOCOLS: readonly ProtocolInfo[] = [
  { key: "openai", label: "OpenAI 兼容", path: "/chat/completions", suffix: "/v1" },
  { key: "responses", label: "OpenAI Responses", path: "/responses", suffix: "/v1" },
  { key: "anthropic", label: "Anthropic 兼容", path: "/v1/messages", suffix: "" },
  { key: "gemini", label: "Gemini", path: "/v1beta/models/…:generateContent", suffix: "/v1beta" },
];

export const protocolInfo = (key: ModelProtocol): ProtocolInfo => PROTOCOLS.find((p) => p.key === key) ?? PROTOCOLS[0];

export const THINKING_LEVELS = [
  { key: "off", label: "关闭" },
  { key: "low", label: "低" },
  { key: "medium", label: "中" },
  { key: "high", label: "高" },
] as const;

/** What is typed for one protocol, remembered while another is shown. */
export interface ProtocolFields {
  baseUrl: string;
  apiKey: string;
  model: string;
  models: string[];
}

export interface ModelForm extends ProtocolFields {
  protocol: ModelProtocol;
  thinking: string;
  /** The fields typed for the protocols not shown now. */
  memory: Partial<Record<ModelProtocol, ProtocolFields>>;
}

export const EMPTY_FIELDS: ProtocolFields = { baseUrl: "", apiKey: "", model: "", models: [] };

export function initialModelForm(s: SettingsView): ModelForm {
  return {
    protocol: s.modelProtocol ?? "openai",
    baseUrl: s.modelBaseUrl,
    apiKey: "",
    model: s.model,
    models: s.models,
    thinking: s.thinkingLevel,
    memory: {},
  };
}

/** Switches protocol: the fields of the one left are remembered, those of the new one restored (empty at first). */
export function switchProtocol(form: ModelForm, to: ModelProtocol): ModelForm {
  if (to === form.protocol) return form;
  const { baseUrl, apiKey, model, models } = form;
  const memory = { ...form.memory, [form.protocol]: { baseUrl, apiKey, model, models } };
  const restored = memory[to] ?? EMPTY_FIELDS;
  delete memory[to];
  return { ...form, ...restored, protocol: to, memory };
}

/** An address as the server compares it: trimmed, without trailing slashes, then without a trailing "/v1". */
export function normaliseBaseUrl(address: string): string {
  return address.trim().replace(/\/+$/, "").replace(/\/v1$/, "");
}

export interface KeyHint {
  hint: string;
  placeholder: string;
}

/** The key field's hint: a stored key is kept by an empty field only for the address it was saved with. */
export function keyHint(hasApiKey: boolean, address: string, savedAddress: string): KeyHint {
  if (hasApiKey && normaliseBaseUrl(address) === normaliseBaseUrl(savedAddress)) return { hint: "留空沿用已保存的密钥", placeholder: "••••••••" };
  return { hint: "密钥仅保存在你的服务端", placeholder: "填写此接口的密钥" };
}

/** A protocol other than "openai" needs a server that knows protocols at all. */
export const needsNewerServer = (s: SettingsView, protocol: ModelProtocol): boolean => protocol !== "openai" && s.modelProtocol === undefined;

/** The model ID as sent: trimmed, and for Gemini without a leading "models/". */
export function modelId(protocol: ModelProtocol, model: string): string {
  const id = model.trim();
  return protocol === "gemini" ? id.replace(/^models\//, "") : id;
}

/** The PATCH body of a model save; the key only when one was typed. */
export function modelPatch(form: ModelForm): Record<string, unknown> {
  const body: Record<string, unknown> = {
    modelProtocol: form.protocol,
    modelBaseUrl: form.baseUrl.trim(),
    model: modelId(form.protocol, form.model),
    models: form.models,
    thinkingLevel: form.thinking,
  };
  if (form.apiKey.trim() !== "") body.modelApiKey = form.apiKey.trim();
  return body;
}

/** Models whose ID contains the search, in any case. */
export function matchingModels(models: readonly string[], search: string): string[] {
  const needle = search.trim().toLowerCase();
  return needle === "" ? [...models] : models.filter((m) => m.toLowerCase().includes(needle));
}

/** A search field is offered above this many models. */
export const SEARCH_ABOVE = 8;
