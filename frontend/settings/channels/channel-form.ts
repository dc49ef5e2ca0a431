import { channelTypeInfo, channelTypeLabel, DEFAULT_SEVERITY, defaultScriptConfig, SEVERITIES, type ChannelField } from "./channel-types";
import type { ChannelRecord, ProjectChoice } from "./read-channels";
import { secretMap, storedRows, type SecretRow } from "./secret-map";

/** What the channel dialog edits. */
export interface ChannelForm {
  type: string;
  name: string;
  projectId: string;
  minSeverity: string;
  /** Typed values by field key; for a script channel endpoint, params and code. */
  config: Record<string, string>;
  /** Fields whose stored value stays on the server unless retyped: the masked credentials. */
  kept: string[];
  secrets: SecretRow[];
}

// A server masks a stored value as bullets or a run of asterisks; such text is never a real value.
const MASKED = /[•●]|\*{3,}/;

/** Whether a stored field is kept rather than shown: every stored credential, and any masked value. */
export const isKept = (field: ChannelField, stored: string): boolean => stored !== "" && (field.secret === true || MASKED.test(stored));

export function newChannelForm(type = "script"): ChannelForm {
  return { type, name: "", projectId: "", minSeverity: DEFAULT_SEVERITY, config: type === "script" ? defaultScriptConfig() : {}, kept: [], secrets: [] };
}

/** The dialog's form for a stored channel: credentials blank (kept), secret rows one per stored name. */
export function formFromChannel(channel: ChannelRecord): ChannelForm {
  const form: ChannelForm = {
    type: channel.type,
    name: channel.name,
    projectId: channel.projectId,
    minSeverity: channel.minSeverity || DEFAULT_SEVERITY,
    config: {},
    kept: [],
    secrets: [],
  };
  if (channel.type === "script") {
    const { endpoint = "", params = "{}", code = "" } = channel.config;
    form.config = { endpoint, params, code };
    form.secrets = storedRows(channel.secretNames);
    return form;
  }
  for (const field of channelTypeInfo(channel.type)?.fields ?? []) {
    const stored = channel.config[field.key] ?? "";
    if (isKept(field, stored)) form.kept.push(field.key);
    form.config[field.key] = isKept(field, stored) ? "" : stored;
  }
  return form;
}

/** Switching the type of a new channel starts its configuration and secrets afresh. */
export const withType = (form: ChannelForm, type: string): ChannelForm => ({
  ...form,
  type,
  config: type === "script" ? defaultScriptConfig() : {},
  kept: [],
  secrets: [],
});

/** The endpoint of a script channel with stored secrets cannot change: its secrets were bound to it. */
export const endpointLocked = (stored: ChannelRecord | undefined): boolean => stored !== undefined && stored.type === "script" && stored.secretNames.length > 0;

export type ChannelBodyResult = { ok: true; body: Record<string, unknown> } | { ok: false; error: string };

/**
 * The body of a create or an edit. The name falls back to the type's label. A kept credential
 * left blank is left out, so the server keeps it and never gets its mask back; a cleared one is
 * sent empty. An edited channel keeps its stored type; one of a type this client does not know
 * keeps its configuration too.
 */
export function channelBody(form: ChannelForm, stored?: ChannelRecord): ChannelBodyResult {
  const type = stored?.type ?? form.type;
  const body: Record<string, unknown> = {
    type,
    name: form.name.trim() || channelTypeLabel(type),
    projectId: form.projectId,
    minSeverity: form.minSeverity,
  };
  if (type === "script") {
    const secrets = secretMap(stored?.secretNames ?? [], form.secrets);
    if (!secrets.ok) return secrets;
    const endpoint = endpointLocked(stored) ? (stored?.config.endpoint ?? "") : (form.config.endpoint ?? "").trim();
    body.config = { endpoint, params: form.config.params ?? "{}", code: form.config.code ?? "" };
    body.secrets = secrets.secrets;
    return { ok: true, body };
  }
  const info = channelTypeInfo(type);
  if (!info) return { ok: true, body };
  const config: Record<string, string> = {};
  for (const field of info.fields) {
    const value = (form.config[field.key] ?? "").trim();
    if (value === "" && form.kept.includes(field.key)) continue;
    config[field.key] = value;
  }
  body.config = config;
  return { ok: true, body };
}

export interface Choice {
  value: string;
  label: string;
}

/** The linked-project choices; a stored project the list lacks stays chosen as "指定项目". */
export function projectOptions(projects: readonly ProjectChoice[], current: string): Choice[] {
  const options = [{ value: "", label: "所有项目" }, ...projects.map((p) => ({ value: p.id, label: p.name }))];
  if (current !== "" && !projects.some((p) => p.id === current)) options.push({ value: current, label: "指定项目" });
  return options;
}

/** The severity choices; an unknown stored level stays chosen under its own name. */
export function severityOptions(current: string): Choice[] {
  const options = SEVERITIES.map((s) => ({ value: s.key as string, label: s.label }));
  if (current !== "" && !options.some((o) => o.value === current)) options.push({ value: current, label: current });
  return options;
}
