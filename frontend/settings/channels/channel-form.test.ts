import { describe, expect, it } from "vitest";
import { channelBody, formFromChannel, newChannelForm, projectOptions, severityOptions, withType, type ChannelForm } from "./channel-form";
import { DEFAULT_SCRIPT_CODE } from "./channel-types";
import { readChannel, readChannels, type ChannelRecord } from "./read-channels";

const record = (over: Record<string, unknown>): ChannelRecord =>
  readChannel({ id: "c1", name: "群", type: "feishu", enabled: true, minSeverity: "critical", projectId: "", config: {}, secrets: {}, ...over })!;

const edit = (channel: ChannelRecord, change: (form: ChannelForm) => ChannelForm) => channelBody(change(formFromChannel(channel)), channel);

describe("a ready-made channel's stored credentials", () => {
  const webhook = record({ type: "webhook", config: { url: "https://hooks.example/in", authorization: "Bearer s3cret-token" } });
  const telegram = record({ type: "telegram", config: { botToken: "••••", chatId: "••••", apiBase: "" } });

  it("are never put in the form, masked or in the clear", () => {
    expect(formFromChannel(webhook)).toMatchObject({ config: { url: "https://hooks.example/in", authorization: "" }, kept: ["authorization"] });
    // the demo masks plain settings too: a mask is never taken for a value
    expect(formFromChannel(telegram)).toMatchObject({ config: { botToken: "", chatId: "", apiBase: "" }, kept: ["botToken", "chatId"] });
  });

  it.each<[string, ChannelRecord, (f: ChannelForm) => ChannelForm, Record<string, string>]>([
    ["untouched: left out, so the server keeps them", telegram, (f) => f, { apiBase: "" }],
    ["retyped: the new value", telegram, (f) => ({ ...f, config: { ...f.config, botToken: " 123:new " } }), { botToken: "123:new", apiBase: "" }],
    [
      "an edit elsewhere keeps the stored header",
      webhook,
      (f) => ({ ...f, config: { ...f.config, url: "https://hooks.example/v2" } }),
      { url: "https://hooks.example/v2" },
    ],
    ["a cleared optional header is sent empty", webhook, (f) => ({ ...f, kept: [] }), { url: "https://hooks.example/in", authorization: "" }],
  ])("%s", (_, channel, change, config) => {
    const result = edit(channel, change);
    expect(result.ok && result.body.config).toEqual(config);
    expect(JSON.stringify(result)).not.toMatch(/••••|s3cret/);
  });
});

describe("the body of a save", () => {
  it.each<[string, ChannelForm, Record<string, unknown>]>([
    ["an empty name becomes the type's label", { ...withType(newChannelForm(), "bark"), name: "  " }, { type: "bark", name: "Bark（iOS 推送）" }],
    ["a typed name is trimmed", { ...withType(newChannelForm(), "ntfy"), name: " 手机 " }, { name: "手机" }],
    [
      "a new script channel sends the default script and its secrets",
      { ...newChannelForm(), secrets: [{ name: "token", value: "t", stored: false }] },
      { type: "script", config: { endpoint: "", params: "{}", code: DEFAULT_SCRIPT_CODE }, secrets: { token: "t" }, minSeverity: "warning" },
    ],
  ])("%s", (_, form, expected) => {
    const result = channelBody(form);
    expect(result.ok && result.body).toMatchObject(expected);
  });

  it("fails on a bad secret name and sends nothing", () => {
    const form = { ...newChannelForm(), secrets: [{ name: "9x", value: "v", stored: false }] };
    expect(channelBody(form)).toEqual({ ok: false, error: expect.stringContaining("字段名") });
  });

  it("keeps a stored project, type and level that the lists do not know", () => {
    const odd = record({ type: "matrix", projectId: "gone", minSeverity: "debug", config: { room: "!r" } });
    const result = edit(odd, (f) => ({ ...f, name: "新名字" }));
    expect(result.ok && result.body).toEqual({ type: "matrix", name: "新名字", projectId: "gone", minSeverity: "debug" });
    expect(projectOptions([{ id: "p1", name: "官网" }], "gone").at(-1)).toEqual({ value: "gone", label: "指定项目" });
    expect(projectOptions([{ id: "gone", name: "官网" }], "gone").map((o) => o.label)).toEqual(["所有项目", "官网"]);
    expect(severityOptions("debug").map((o) => o.value)).toEqual(["info", "warning", "critical", "debug"]);
  });

  it("keeps a locked script endpoint and the stored secrets", () => {
    const script = record({ type: "script", config: { endpoint: "https://a.example/v1/messages", params: "{}", code: "x" }, secrets: { token: "••••" } });
    const result = edit(script, (f) => ({ ...f, config: { ...f.config, endpoint: "https://evil.example" } }));
    expect(result.ok && result.body).toMatchObject({ config: { endpoint: "https://a.example/v1/messages" }, secrets: {} });
  });
});

describe("reading the list answer", () => {
  it("leaves out what it cannot act on and types the rest", () => {
    const hostile = [null, "x", { name: "no id" }, { id: "a", enabled: "yes", secrets: ["k"], config: { k: { deep: 1 }, n: 2 }, lastSentAt: NaN }, { id: "a" }];
    expect(readChannels(hostile)).toEqual([
      { id: "a", name: "", type: "", enabled: false, minSeverity: "", projectId: "", config: { n: "2" }, secretNames: [], lastSentAt: null, lastError: "" },
    ]);
    expect(readChannels({ error: "x" })).toEqual([]);
  });
});
