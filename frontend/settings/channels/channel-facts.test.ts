import { describe, expect, it } from "vitest";
import { channelFacts } from "./channel-facts";
import { readChannel } from "./read-channels";

const NOW = Date.parse("2026-03-10T06:00:00Z");
const projects = [{ id: "p1", name: "官网" }];

describe("a channel's facts line", () => {
  it.each([
    ["all projects, never pushed", { type: "bark", minSeverity: "warning" }, "Bark（iOS 推送） · 警告及以上"],
    [
      "a known project and a push",
      { type: "feishu", minSeverity: "critical", projectId: "p1", lastSentAt: "2026-03-10T03:00:00Z" },
      "飞书机器人 · 仅严重 · 官网 · 上次推送 3 小时前",
    ],
    ["a project the list lacks", { type: "ntfy", minSeverity: "info", projectId: "gone" }, "ntfy · 全部 · 指定项目"],
    // an unknown type reads as itself, an unknown level and a bad time are left out
    ["unknown type and level", { type: "matrix", minSeverity: "loud", lastSentAt: "not a time" }, "matrix"],
  ])("%s", (_, over, line) => {
    expect(channelFacts(readChannel({ id: "c", ...over })!, projects, NOW)).toBe(line);
  });
});
