import { describe, expect, it } from "vitest";
import type { Channel } from "../../core/types/channel";
import type { Settings } from "../../core/types/settings";
import { testBackend } from "../test-backend";

describe("settings", () => {
  it.each([
    ["a bucket of 10 keeps the previous one", { usageBucketMinutes: 10 }, { usageBucketMinutes: 5 }],
    ["a bucket of 15 is taken", { usageBucketMinutes: 15 }, { usageBucketMinutes: 15 }],
    ["an unknown approval mode is ignored", { approvalMode: "sometimes" }, { approvalMode: "yolo" }],
    ["a known approval mode is taken", { approvalMode: "always-ask" }, { approvalMode: "always-ask" }],
    ["the usage curve", { usageCurve: "cumulative" }, { usageCurve: "cumulative" }],
    ["fixed fields stay fixed", { engine: "builtin", defaultInterval: 60, version: "x" }, { engine: "auto", defaultInterval: 300, version: "demo" }],
  ])("%s", async (_name, body, expected) => {
    const backend = testBackend();
    const answer = await backend.send("PATCH", "/api/settings", body);
    expect(answer).toMatchObject(expected);
    expect(await backend.get("/api/settings")).toMatchObject(expected);
  });

  it.each([
    ["a new key", { modelApiKey: " sk-new ", modelBaseUrl: "https://other.example/v1" }, true],
    ["no key and the same address keep the stored key", { modelApiKey: "", modelBaseUrl: "https://llm.demo.example/v1" }, true],
    ["no key and another address lose it", { modelBaseUrl: "https://other.example/v1" }, false],
  ])("model settings with %s", async (_name, body, hasApiKey) => {
    const backend = testBackend();
    const answer = (await backend.send("PATCH", "/api/settings", {
      modelProtocol: "anthropic",
      model: "demo-anthropic-large",
      models: ["demo-anthropic-large"],
      thinkingLevel: "high",
      ...body,
    })) as Settings;
    expect(answer).toMatchObject({ modelProtocol: "anthropic", model: "demo-anthropic-large", thinkingLevel: "high", hasApiKey });
  });

  it("keep the model untouched without a protocol", async () => {
    const answer = (await testBackend().send("PATCH", "/api/settings", { model: "other", modelApiKey: "k" })) as Settings;
    expect(answer).toMatchObject({ model: "demo-chat", modelProtocol: "openai" });
  });

  it.each([
    ["anthropic", ["demo-anthropic-large", "demo-anthropic-small"]],
    ["gemini", ["demo-gemini-pro", "demo-gemini-flash"]],
    ["something-else", ["demo-chat", "demo-reasoner"]],
  ])("model discovery for %s", async (modelProtocol, models) => {
    const answer = await testBackend().send("POST", "/api/settings/models/discover", { modelProtocol, baseUrl: "https://x.example" });
    expect(answer).toEqual({ models, baseUrl: "https://x.example" });
  });
});

describe("channels", () => {
  const channels = async (backend: ReturnType<typeof testBackend>) => (await backend.get("/api/channels")) as Channel[];

  it("show the samples with their settings masked", async () => {
    const list = await channels(testBackend());
    expect(list.map((c) => [c.type, c.minSeverity, c.enabled, c.config])).toEqual([
      ["bark", "warning", true, { key: "••••" }],
      ["feishu", "critical", true, { webhook: "••••" }],
    ]);
  });

  it("mask every given secret and service setting, dropping blank ones", async () => {
    const backend = testBackend();
    const { id } = (await backend.send("POST", "/api/channels", {
      type: "telegram",
      name: "TG",
      projectId: "",
      minSeverity: "info",
      config: { botToken: "123:abc", chatId: "42", apiBase: " " },
    })) as { id: string };
    const created = (await channels(backend)).find((c) => c.id === id)!;
    expect(created).toMatchObject({ enabled: true, lastError: "", minSeverity: "info", config: { botToken: "••••", chatId: "••••" } });
    expect(created.config).not.toHaveProperty("apiBase");
    expect(JSON.stringify(await channels(backend))).not.toMatch(/123:abc/);
  });

  it("start a script channel switched off, keep its code and mask its secrets", async () => {
    const backend = testBackend();
    const config = { endpoint: "https://hook.example/v1/messages", params: "{}", code: "function build(){return null}" };
    const { id } = (await backend.send("POST", "/api/channels", { type: "script", name: "脚本", config, secrets: { token: "s3cret", blank: "" } })) as {
      id: string;
    };
    let stored = (await channels(backend)).find((c) => c.id === id)!;
    expect(stored).toMatchObject({ enabled: false, config, secrets: { token: "••••" } });

    // A later edit: a stored secret left out stays, one sent blank is removed, a new one is added.
    await backend.send("PATCH", `/api/channels/${id}`, { type: "script", name: "脚本", config, secrets: { sign: "k" } });
    stored = (await channels(backend)).find((c) => c.id === id)!;
    expect(stored.secrets).toEqual({ token: "••••", sign: "••••" });
    await backend.send("PATCH", `/api/channels/${id}`, { secrets: { token: "" } });
    stored = (await channels(backend)).find((c) => c.id === id)!;
    expect(stored.secrets).toEqual({ sign: "••••" });
  });

  it("switch, test and delete", async () => {
    const backend = testBackend();
    await backend.send("PATCH", "/api/channels/chn_bark", { enabled: false });
    expect((await channels(backend)).find((c) => c.id === "chn_bark")).toMatchObject({ enabled: false, config: { key: "••••" } });
    expect(await backend.send("POST", "/api/channels/chn_bark/test?preview=1", {})).toEqual({ demo: true, sent: false });
    expect(await backend.send("DELETE", "/api/channels/chn_bark")).toEqual({ ok: true });
    expect((await channels(backend)).map((c) => c.id)).toEqual(["chn_feishu"]);
  });
});
