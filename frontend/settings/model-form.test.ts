import { describe, expect, it } from "vitest";
import { initialModelForm, keyHint, matchingModels, modelPatch, normaliseBaseUrl, switchProtocol, type ModelForm } from "./model-form";
import { readSettings } from "./read-settings";

describe("address normalisation", () => {
  it.each([
    ["https://api.example.com/v1", "https://api.example.com"],
    ["  https://api.example.com/v1/  ", "https://api.example.com"],
    ["https://api.example.com///", "https://api.example.com"],
    // only one trailing /v1 goes, and only at the end
    ["https://api.example.com/v1/v1", "https://api.example.com/v1"],
    ["https://api.example.com/v1beta", "https://api.example.com/v1beta"],
    ["https://api.example.com/v1/chat", "https://api.example.com/v1/chat"],
    ["", ""],
  ])("%j → %j", (address, normalised) => {
    expect(normaliseBaseUrl(address)).toBe(normalised);
  });
});

describe("the key field's hint", () => {
  const keep = { hint: "留空沿用已保存的密钥", placeholder: "••••••••" };
  const fresh = { hint: "密钥仅保存在你的服务端", placeholder: "填写此接口的密钥" };
  it.each([
    ["a stored key, the saved address", true, "https://llm.example/v1", "https://llm.example/v1", keep],
    ["a stored key, the address without /v1", true, "https://llm.example", "https://llm.example/v1", keep],
    ["a stored key, a trailing slash added", true, "https://llm.example/v1/", "https://llm.example/v1", keep],
    ["a stored key, another address", true, "https://other.example/v1", "https://llm.example/v1", fresh],
    ["no stored key", false, "https://llm.example/v1", "https://llm.example/v1", fresh],
  ])("%s", (_, hasKey, address, saved, hint) => {
    expect(keyHint(hasKey, address, saved)).toEqual(hint);
  });
});

describe("the per-protocol memory", () => {
  const saved = readSettings({
    modelProtocol: "openai",
    modelBaseUrl: "https://o.example/v1",
    model: "gpt",
    models: ["gpt", "gpt-mini"],
    thinkingLevel: "high",
  });
  const typed = (f: ModelForm, over: Partial<ModelForm>) => ({ ...f, ...over });

  it("remembers what was typed for the protocol left and restores it on return", () => {
    let form = typed(initialModelForm(saved), { apiKey: "sk-o" });
    form = switchProtocol(form, "anthropic");
    expect(form).toMatchObject({ protocol: "anthropic", baseUrl: "", apiKey: "", model: "", models: [], thinking: "high" });
    form = typed(form, { baseUrl: "https://a.example", apiKey: "sk-a", model: "claude" });
    form = switchProtocol(form, "gemini");
    form = switchProtocol(form, "openai");
    expect(form).toMatchObject({ protocol: "openai", baseUrl: "https://o.example/v1", apiKey: "sk-o", model: "gpt", models: ["gpt", "gpt-mini"] });
    form = switchProtocol(form, "anthropic");
    expect(form).toMatchObject({ baseUrl: "https://a.example", apiKey: "sk-a", model: "claude", models: [] });
    expect(switchProtocol(form, "anthropic")).toBe(form);
  });
});

describe("the model save body", () => {
  const base = initialModelForm(readSettings({ modelProtocol: "gemini", modelBaseUrl: " https://g.example/v1beta ", model: "x", models: ["m1"] }));
  it.each<[string, Partial<ModelForm>, Record<string, unknown>]>([
    [
      "a blank key is not sent",
      { apiKey: "   " },
      { modelProtocol: "gemini", modelBaseUrl: "https://g.example/v1beta", model: "x", models: ["m1"], thinkingLevel: "medium" },
    ],
    ["a typed key is sent trimmed", { apiKey: " sk-1 " }, { modelApiKey: "sk-1" }],
    ["gemini drops a leading models/", { model: " models/gemini-pro " }, { model: "gemini-pro" }],
    ["other protocols keep it", { protocol: "openai", model: "models/x" }, { model: "models/x" }],
  ])("%s", (_, over, expected) => {
    const body = modelPatch({ ...base, ...over });
    expect(body).toMatchObject(expected);
    if (!over.apiKey?.trim()) expect(body).not.toHaveProperty("modelApiKey");
  });

  it("finds models by a part of their ID in any case", () => {
    expect(matchingModels(["GPT-4o", "gpt-mini", "claude"], " GPT ")).toEqual(["GPT-4o", "gpt-mini"]);
    expect(matchingModels(["a"], "")).toEqual(["a"]);
  });
});

describe("reading the settings answer", () => {
  it.each([
    [
      "nothing at all",
      null,
      { modelProtocol: undefined, thinkingLevel: "medium", usageCurve: "cumulative", usageBucketMinutes: 5, defaultInterval: null, updateAPI: false },
    ],
    [
      "wrong types",
      { modelProtocol: "grpc", models: "x", usageBucketMinutes: 10, updateAPI: "yes", version: 3 },
      { modelProtocol: undefined, models: [], usageBucketMinutes: 5, updateAPI: false, version: "3" },
    ],
    ["a flag sent as 1", { updateAPI: 1, hasApiKey: 1 }, { updateAPI: true, hasApiKey: true }],
  ])("%s", (_, answer, expected) => {
    expect(readSettings(answer)).toMatchObject(expected);
  });
});
