import { describe, expect, it } from "vitest";
import { RequestError } from "../../core/api";
import { chosenKey, daysLeft, grantsLine, keyLine, newestFirst, readKeysAnswer, type AgentKey } from "./keys";

const NOW = Date.UTC(2027, 0, 3, 12, 0);
const HOUR = 3_600_000;
const key = (id: string, more: Partial<AgentKey> = {}): AgentKey => ({
  id,
  name: id,
  scope: "panel",
  expiresMs: null,
  lastUsedMs: null,
  credentials: [],
  ...more,
});

describe("the keys answer", () => {
  it.each([
    ["no keys list", { credentials: [] }],
    ["keys not a list", { keys: { a: 1 } }],
    ["a list answer", []],
    ["null", null],
  ])("%s counts as a server without the external API (404)", (_, answer) => {
    let failure: unknown;
    try {
      readKeysAnswer(answer);
    } catch (error) {
      failure = error;
    }
    expect(failure).toBeInstanceOf(RequestError);
    expect(failure).toMatchObject({ status: 404, message: "服务端尚未支持外置 Agent" });
  });

  it("keeps what it can read of hostile entries and never throws on them", () => {
    const answer = readKeysAnswer({
      keys: [
        null,
        7,
        { name: "no id" },
        { id: "" },
        { id: "k1", name: 5, scope: "root", expiresAt: "not a date", lastUsed: {}, credentials: "c1" },
        { id: "k1" },
        { id: "k2", scope: "ops", expiresAt: 1_800_000_000, credentials: ["c1", 3, ""] },
      ],
      credentials: [{ id: "c1" }, { name: "no id" }, "c2"],
    });
    expect(answer.keys).toEqual([
      { id: "k1", name: "5", scope: "panel", expiresMs: null, lastUsedMs: null, credentials: [] },
      { id: "k2", name: "", scope: "ops", expiresMs: 1_800_000_000_000, lastUsedMs: null, credentials: ["c1"] },
    ]);
    expect(answer.credentials).toEqual([{ id: "c1", name: "c1" }]);
  });
});

describe("order and choice", () => {
  const listed = [key("old"), key("mid"), key("new")];
  it.each([
    ["no stored choice: the newest", null, "new"],
    ["a stored choice still listed", "old", "old"],
    ["a stored choice no longer listed falls back to the newest", "gone", "new"],
  ])("%s", (_, stored, chosen) => {
    const ordered = newestFirst(listed);
    expect(ordered.map((k) => k.id)).toEqual(["new", "mid", "old"]);
    expect(chosenKey(ordered, stored)?.id).toBe(chosen);
  });

  it("chooses nothing without keys and leaves the answer's order alone", () => {
    expect(chosenKey([], "old")).toBeNull();
    newestFirst(listed);
    expect(listed.map((k) => k.id)).toEqual(["old", "mid", "new"]);
  });
});

describe("days until expiry", () => {
  it.each([
    ["30 days ahead", 30 * 24 * HOUR, 30],
    ["a minute past 29 days", 29 * 24 * HOUR + 60_000, 30],
    ["exactly one day", 24 * HOUR, 1],
    ["3 hours", 3 * HOUR, 1],
    ["just expired", -HOUR, 1],
  ])("%s: %i", (_, ahead, days) => {
    expect(daysLeft(NOW + ahead, NOW)).toBe(days);
  });

  it.each([
    ["with an expiry", key("a", { scope: "ops", expiresMs: NOW + 3 * HOUR }), "服务器运维 · 1 天后到期"],
    ["without a readable expiry", key("a"), "面板编辑"],
  ])("the rail line %s", (_, k, line) => {
    expect(keyLine(k, NOW)).toBe(line);
  });
});

describe("credential grants", () => {
  const saved = [
    { id: "c1", name: "商城 · 项目上报" },
    { id: "c2", name: "CDN 令牌" },
  ];
  it.each([
    ["no grants", [], null],
    ["grants still saved, in grant order", ["c2", "c1"], "已授权读取 · CDN 令牌、商城 · 项目上报"],
    ["some deleted", ["gone", "c1"], "已授权读取 · 商城 · 项目上报"],
    ["all deleted", ["gone"], "已授权读取 · 原凭据已失效"],
  ])("%s", (_, credentials, line) => {
    expect(grantsLine(key("a", { credentials }), saved)).toBe(line);
  });
});
