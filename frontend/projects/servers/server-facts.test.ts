import { describe, expect, it } from "vitest";
import { addressText, deleteQuestion, factChips, headLine, serverTitle } from "./server-facts";
import { readServer, readServers, type ServerView } from "./server-view";
import { serverRecord } from "./test-records";

const record = serverRecord;
const view = (over: Record<string, unknown>) => readServer(record(over)) as ServerView;
const chips = (over: Record<string, unknown>) => factChips(view(over)).map((c) => c.text);

describe("fact texts", () => {
  it.each([
    ["every fact", {}, ["Debian 12", "4 核", "7.8 GB", "3 容器", "密码"]],
    ["a whole number of GB keeps its decimal", { facts: { memMb: 8192 } }, ["8.0 GB", "密码"]],
    ["no facts at all", { facts: undefined }, ["密码"]],
    ["facts null", { facts: null }, ["密码"]],
    // outside input keeps its type: a numeric text is no count
    ["string values", { facts: { os: 12, cpus: "4", memMb: "7940", containers: "3" } }, ["密码"]],
    ["NaN and null", { facts: { cpus: Number.NaN, memMb: null, containers: 0 } }, ["0 容器", "密码"]],
    ["a key login", { authType: "key" }, ["Debian 12", "4 核", "7.8 GB", "3 容器", "私钥"]],
    ["an unknown login counts as a password", { authType: "agent" }, ["Debian 12", "4 核", "7.8 GB", "3 容器", "密码"]],
    ["the local machine shows no credential", { authType: "local" }, ["Debian 12", "4 核", "7.8 GB", "3 容器"]],
  ])("%s", (_, over, expected) => {
    expect(chips(over)).toEqual(expected);
  });

  it.each([
    ["a remote server", {}, "root@203.0.113.24:22", "203.0.113.24 · Debian 12 · 4 核 · 7.8 GB"],
    ["the local machine", { authType: "local", port: 0 }, "Tervala 所在主机", "Tervala 所在主机 · Debian 12 · 4 核 · 7.8 GB"],
    ["no user, port of the wrong type", { user: null, port: "22" }, "203.0.113.24", "203.0.113.24 · Debian 12 · 4 核 · 7.8 GB"],
    ["no facts", { facts: {} }, "root@203.0.113.24:22", "203.0.113.24"],
    ["host and user with blanks", { host: " 203.0.113.24 ", user: " root " }, "root@203.0.113.24:22", "203.0.113.24 · Debian 12 · 4 核 · 7.8 GB"],
  ])("address and head line: %s", (_, over, address, head) => {
    const s = view(over);
    expect(addressText(s)).toBe(address);
    expect(headLine(s)).toBe(head);
    expect(address + head).not.toMatch(/undefined|NaN|null/);
  });
});

describe("the shown name", () => {
  it.each([
    ["the name", {}, "hk-web-1"],
    ["an empty name falls back to the host", { name: "" }, "203.0.113.24"],
    ["a name of blanks too", { name: "  " }, "203.0.113.24"],
    ["a name of the wrong type too", { name: 7 }, "203.0.113.24"],
    ["no name and no host: the id", { name: "", host: "" }, "s1"],
  ])("%s", (_, over, title) => {
    expect(serverTitle(view(over))).toBe(title);
  });

  it("names the server in the deletion question", () => {
    expect(deleteQuestion(view({ name: "" }))).toBe("删除服务器「203.0.113.24」？相关采集器会失败。");
  });
});

describe("reading a list answer", () => {
  it("skips entries without an id and keeps only well-formed collectors and project ids", () => {
    const list = readServers([
      null,
      "x",
      { name: "无 id" },
      record({ collectors: [null, { id: "c1", type: "docker" }], projectIds: ["p1", 2, ""], monitor: { id: 5 } }),
    ]);
    expect(list).toHaveLength(1);
    expect(list[0].collectors).toEqual([{ id: "c1", name: "", type: "docker", status: "unknown", message: "" }]);
    expect(list[0].projectIds).toEqual(["p1"]);
    expect(list[0].monitor).toBeNull();
    expect(readServers({ error: "x" })).toEqual([]);
  });
});
