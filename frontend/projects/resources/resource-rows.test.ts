import { describe, expect, it } from "vitest";
import { locationSeparator, notesText, readResourceRows, removeQuestion } from "./resource-rows";

const SERVERS = [{ id: "srv-1", name: "hk-web-1" }, { id: "srv-2", host: "10.0.0.2" }, { name: "无 id" }, null];
const row = (over: Record<string, unknown>) => readResourceRows([{ id: "r1", kind: "backend", name: "api", provider: "self", ...over }], SERVERS)[0];
const address = (over: Record<string, unknown>) => {
  const r = row(over);
  return r.endpoint + locationSeparator(r) + r.location;
};

describe("the address column", () => {
  it.each([
    ["the endpoint alone without a server", { endpoint: "https://api.example.com" }, "https://api.example.com"],
    ["the endpoint and the project's server", { endpoint: "10.0.0.1:8080", serverId: "srv-1" }, "10.0.0.1:8080 · hk-web-1"],
    ["the server and its container", { endpoint: ":8080", serverId: "srv-1", container: "skill-api" }, ":8080 · hk-web-1 / skill-api"],
    ["the server without a separator when there is no endpoint", { serverId: "srv-1", container: "redis" }, "hk-web-1 / redis"],
    ["the server's host when it has no name", { endpoint: "x", serverId: "srv-2" }, "x · 10.0.0.2"],
    ["nothing of a server that is not the project's", { endpoint: "db:5432", serverId: "srv-9", container: "pg" }, "db:5432"],
    ["nothing of a server id that is not text", { endpoint: "db:5432", serverId: 7 }, "db:5432"],
    ["nothing at all", {}, ""],
    // credentials written into an endpoint never show
    ["an endpoint's password", { endpoint: "redis://:s3cret@cache.internal:6379", serverId: "srv-1" }, "redis://cache.internal:6379 · hk-web-1"],
    ["an endpoint's token in the query", { endpoint: "https://api.example.com/health?key=abc" }, "https://api.example.com/health"],
  ])("%s", (_name, over, text) => {
    expect(address(over)).toBe(text);
  });

  it.each([
    [["p1"], null],
    [["p1", "p2", "p3"], 3],
    [["p1", "p1"], null],
    [["p1", 2, null, "p2"], 2],
    ["p1,p2", null],
  ])("projects %j share as %j", (projectIds, shared) => {
    expect(row({ projectIds }).shared).toBe(shared);
  });
});

describe("the notes column", () => {
  it.each([
    ["the notes", { notes: "主库，只读副本在 sh", meta: { a: 1 } }, "主库，只读副本在 sh"],
    ["the meta entries without notes", { meta: { region: "hk", replicas: 2, tls: true } }, "region=hk · replicas=2 · tls=true"],
    ["the meta entries when the notes are blank", { notes: "  ", meta: { region: "hk" } }, "region=hk"],
    ["a nested meta value as JSON, a missing one as empty", { meta: { tags: ["a"], gone: null } }, 'tags=["a"] · gone='],
    ["nothing when meta is not a map", { meta: ["a"] }, ""],
    ["nothing at all", {}, ""],
  ])("%s", (_name, resource, text) => {
    expect(notesText(resource)).toBe(text);
  });
});

describe("the resource rows", () => {
  it("label role and vendor, keep unknown keys, and skip entries that are not records", () => {
    const rows = readResourceRows([{ kind: "cdn", provider: "dogecloud" }, "x", null, { kind: "mainframe", provider: "ibm" }], "none");
    expect(rows.map((r) => [r.role, r.vendor])).toEqual([
      ["CDN", "多吉云"],
      ["mainframe", "ibm"],
    ]);
    expect(readResourceRows({ r: {} }, [])).toEqual([]);
  });

  it.each([
    [{ name: "edge", shared: null }, "移除资源「edge」？"],
    [{ name: "hk-web-1", shared: 3 }, "移除资源「hk-web-1」？该资源共享 3 个项目。"],
  ])("asks %j", (r, text) => {
    expect(removeQuestion(r)).toBe(text);
  });
});
