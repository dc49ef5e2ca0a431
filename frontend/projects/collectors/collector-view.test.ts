import { describe, expect, it } from "vitest";
import { kindLabel, readCollector, readCollectors } from "./collector-view";

const base = { id: "c1", name: "官网探测", type: "http", enabled: true, lastStatus: "ok", interval: 300 };

describe("readCollector", () => {
  it.each([
    ["an enabled collector shows its last status", { lastStatus: "down" }, "down"],
    ["a disabled one shows unknown whatever its last status", { enabled: false, lastStatus: "down" }, "unknown"],
    ["an enabled flag that is not true counts as disabled", { enabled: "true", lastStatus: "ok" }, "unknown"],
    ["a status outside the four states shows unknown", { lastStatus: "exploded" }, "unknown"],
    ["without a last status the mirrored status is used", { lastStatus: undefined, status: "warn" }, "warn"],
  ])("%s", (_name, over, icon) => {
    expect(readCollector({ ...base, ...over }).icon).toBe(icon);
  });

  it("keeps at most 8 readings in their order, only numbers", () => {
    const lastValues = Object.fromEntries(Array.from({ length: 10 }, (_, i) => ["m" + i, i]));
    expect(readCollector({ ...base, lastValues }).readings.map(([name]) => name)).toEqual(["m0", "m1", "m2", "m3", "m4", "m5", "m6", "m7"]);
    const mixed = { a: "12", b: null, c: Number.NaN, d: 1.5, e: { v: 1 } };
    expect(readCollector({ ...base, lastValues: mixed }).readings).toEqual([["d", 1.5]]);
    expect(readCollector({ ...base, lastValues: [1, 2] }).readings).toEqual([]);
  });

  it.each([
    ["the last message", { lastMessage: "200 OK · 182 ms" }, "200 OK · 182 ms"],
    ["the mirrored message", { message: "超时" }, "超时"],
    ["the wait for the first collection", {}, "等待首次采集"],
    ["the wait when the message is not text", { lastMessage: 42 }, "42"],
  ])("the line under the name is %s", (_name, over, message) => {
    expect(readCollector({ ...base, ...over }).message).toBe(message);
  });

  it.each([
    ["the command before the address", { command: "df -h", url: "https://a.example" }, "df -h"],
    ["the address without a command", { url: "https://a.example" }, "https://a.example"],
    ["nothing when neither is text", { command: 7 }, ""],
  ])("the code block holds %s", (_name, config, code) => {
    expect(readCollector({ ...base, config }).code).toBe(code);
  });

  it("tells script sources and pushed collectors apart", () => {
    expect(readCollector({ ...base, config: { editor: "source", command: "echo 1" } })).toMatchObject({ source: true, push: false, command: "echo 1" });
    expect(readCollector({ ...base, type: "push" })).toMatchObject({ source: false, push: true });
  });

  it("reads a hostile record without throwing or inventing facts", () => {
    for (const raw of [null, "x", 3, [], { config: "none", lastValues: "none", interval: "300", lastRun: { at: 1 } }]) {
      const view = readCollector(raw);
      expect(view).toMatchObject({ id: "", name: "", interval: null, readings: [], code: "", icon: "unknown", lastRun: undefined });
    }
  });
});

describe("readCollectors", () => {
  it("reads a list and leaves out entries that are not records", () => {
    expect(readCollectors([base, null, "x", { ...base, id: "c2" }]).map((c) => c.id)).toEqual(["c1", "c2"]);
    expect(readCollectors({ c1: base })).toEqual([]);
  });
});

describe("kindLabel", () => {
  it.each([
    ["http", "HTTP 探测"],
    ["server", "服务器健康"],
    ["docker", "Docker 容器"],
    ["command", "命令"],
    ["ssh_command", "远程命令"],
    ["push", "外部推送"],
    ["snmp", "snmp"],
    ["constructor", "constructor"],
  ])("%s reads %s", (type, label) => {
    expect(kindLabel(type)).toBe(label);
  });
});
