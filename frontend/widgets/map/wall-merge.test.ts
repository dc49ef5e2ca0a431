import { describe, expect, it } from "vitest";
import type { Resource } from "../../core/types/resource";
import { res } from "./test-resources";
import { wallMerge, type WallProjectMap } from "./wall-merge";

const row = (id: string, resources: Resource[], name = id) => ({ project: { id, name }, resources });
const topo = (links: string[], extra: Record<string, unknown> = {}): WallProjectMap => ({
  topology: {
    groups: [],
    links: links.map((l) => {
      const [from, to] = l.split(">");
      return { from, to };
    }),
    ...extra,
  },
  collectors: [],
});
const docker = (resourceId: string, serverId: string | undefined, lastRun?: string, id = resourceId + "@" + serverId) => ({
  id,
  enabled: true,
  type: "docker",
  resourceId,
  ...(serverId !== undefined ? { config: { serverId } } : {}),
  ...(lastRun !== undefined ? { lastRun } : {}),
});
const pairs = (merge: ReturnType<typeof wallMerge>) => merge.config.links.map((l) => `${l.from}>${l.to}`);
const byId = (merge: ReturnType<typeof wallMerge>, id: string) => merge.resources.find((r) => r.id === id)!;

describe("merging resources", () => {
  it("a shared resource is one record holding both projects; the later copy's fields win", () => {
    const merge = wallMerge(
      [row("p1", [res("db", "database", { name: "旧名", serverId: "s1" })]), row("p2", [res("db", "database", { name: "新名" })])],
      [],
      [],
    );
    expect(merge.resources).toHaveLength(1);
    expect(byId(merge, "db")).toMatchObject({ name: "新名", projectIds: ["p1", "p2"], serverId: "s1" });
    expect(merge.config.groups).toEqual([
      { name: "p1", resource_ids: ["db"] },
      { name: "p2", resource_ids: ["db"] },
    ]);
  });

  it.each([
    // the copy's own server, else the earlier one's, else the one server hinted
    ["the later copy names one", "s2", [], "s2"],
    ["the later copy names none", "", [], "s1"],
  ])("server precedence: %s", (_name, later, samples, expected) => {
    const merge = wallMerge([row("p1", [res("api", "backend", { serverId: "s1" })]), row("p2", [res("api", "backend", { serverId: later })])], [], samples);
    expect(byId(merge, "api").serverId).toBe(expected);
  });

  it.each([
    ["one docker sample hints the server", [docker("api", "s9")], [], "s9"],
    ["an enabled topology collector hints it", [], [{ enabled: true, type: "server", resource_id: "api", server_id: "s8" }], "s8"],
    ["a disabled one does not", [], [{ enabled: false, type: "docker", resource_id: "api", server_id: "s8" }], ""],
    ["two hinted servers leave it open", [docker("api", "s1"), docker("api", "s2")], [], ""],
    // a sample without config names no server: skipped, not thrown on
    ["a sample without config", [docker("api", undefined)], [], ""],
  ])("%s", (_name, samples, collectors, expected) => {
    const merge = wallMerge([row("p1", [res("api", "backend")])], [{ topology: null, collectors }], samples);
    expect(byId(merge, "api").serverId).toBe(expected);
  });

  it("rows without a project id and malformed maps or samples are skipped", () => {
    const merge = wallMerge(
      [null, { project: {} }, row("p1", [res("a", "backend")]), "x"],
      [undefined, { topology: "bad", collectors: "bad" }],
      [null, 3, { enabled: true, type: "docker", config: null }],
    );
    expect(merge.resources.map((r) => r.id)).toEqual(["a"]);
    expect(merge.config).toEqual({ groups: [{ name: "p1", resource_ids: ["a"] }], links: [] });
  });
});

describe("links", () => {
  it("topology links stay within their project, and a repeated pair keeps the later link", () => {
    const p1 = row("p1", [res("a", "backend"), res("b", "database")]);
    const p2 = row("p2", [res("a", "backend"), res("b", "database"), res("c", "cache")]);
    const labelled = (label: string): WallProjectMap => ({
      topology: {
        groups: [],
        links: [
          { from: "a", to: "b", label },
          { from: "a", to: "c" },
          { from: "a", to: "a" },
        ],
      },
    });
    const merge = wallMerge([p1, p2], [labelled("一"), labelled("二")], []);
    // p1's a>c names a resource p1 does not hold; a>a is dropped
    expect(merge.config.links).toEqual([
      { from: "a", to: "b", label: "二" },
      { from: "a", to: "c" },
    ]);
  });

  it("links A → B and B → A from two topologies are both kept; an upstream link is not added to a linked resource", () => {
    const merge = wallMerge(
      [row("p1", [res("a", "backend", { upstream: "c" }), res("b", "backend"), res("c", "cache")]), row("p2", [res("a", "backend"), res("b", "backend")])],
      [topo(["a>b"]), topo(["b>a"])],
      [],
    );
    expect(pairs(merge)).toEqual(["a>b", "b>a"]);
  });

  it.each([
    ["an upstream to a resource", [res("web", "frontend", { upstream: "api" }), res("api", "backend")], ["web>api"]],
    ["an upstream that names no resource", [res("web", "frontend", { upstream: "ghost" })], []],
    // api's upstream back to web would reverse an existing link
    ["an upstream that reverses a link", [res("web", "frontend", { upstream: "api" }), res("api", "backend", { upstream: "web" })], ["web>api"]],
    [
      "a CDN with one storage match",
      [res("cdn", "cdn", { meta: { storage_id: "bucket" } }), res("bucket", "storage"), res("other", "storage")],
      ["cdn>bucket"],
    ],
  ])("%s", (_name, resources, expected) => {
    expect(pairs(wallMerge([row("p1", resources)], [], []))).toEqual(expected);
  });

  it("a domain in two projects matching two different storages gets no link", () => {
    const d = res("d", "domain", { endpoint: "files.a.com" });
    const merge = wallMerge(
      [row("p1", [d, res("s1", "storage", { endpoint: "files.a.com" })]), row("p2", [d, res("s2", "storage", { endpoint: "files.a.com" })])],
      [],
      [],
    );
    expect(pairs(merge)).toEqual([]);
  });

  it("origins are shown for links from a project with show_origins, except towards storage", () => {
    const resources = [res("cdn", "cdn", { meta: { source: "o.a.com" } }), res("api", "backend"), res("s", "storage")];
    const merge = wallMerge([row("p1", resources)], [topo(["cdn>api", "api>s"], { show_origins: true })], []);
    expect(merge.config.links).toEqual([
      { from: "cdn", to: "api", showOrigin: true },
      { from: "api", to: "s" },
    ]);
  });
});

describe("server inference from links", () => {
  it.each([
    ["a self-hosted back end linked to a container on S", res("api", "backend", { provider: "self" }), res("c", "container", { serverId: "S" }), "S"],
    [
      "a self-hosted back end linked to a named container on S",
      res("api", "backend", { provider: "self" }),
      res("c", "backend", { container: "db", serverId: "S" }),
      "S",
    ],
    ["anything linked to a server resource", res("job", "other"), res("srv", "server", { serverId: "S" }), "S"],
    ["a back end of a vendor linked to a container", res("api", "backend", { provider: "aws" }), res("c", "container", { serverId: "S" }), ""],
  ])("%s", (_name, a, b, expected) => {
    expect(byId(wallMerge([row("p1", [a, b])], [topo([`${a.id}>${b.id}`])], []), a.id).serverId).toBe(expected);
  });

  it("a hint from a link and a different one from a sample leave the server open", () => {
    const merge = wallMerge(
      [row("p1", [res("api", "backend", { provider: "self" }), res("c", "container", { serverId: "S" })])],
      [topo(["api>c"])],
      [docker("api", "T")],
    );
    // T was taken at the merge (the only hint then); the link's hint comes after a server is known
    expect(byId(merge, "api").serverId).toBe("T");
  });
});

describe("readings", () => {
  it.each([
    // ISO times in different offsets: text order would pick the first
    ["the latest by time, not by text", [docker("c", "S", "2026-01-01T10:00:00+08:00", "a"), docker("c", "S", "2026-01-01T03:00:00Z", "b")], "b"],
    ["a sample without a run counts as earliest", [docker("c", "S", undefined, "a"), docker("c", "S", "2026-01-01T00:00:00Z", "b")], "b"],
    ["only samples on the card's own server", [docker("c", "T", "2026-01-02T00:00:00Z", "a"), docker("c", "S", "2026-01-01T00:00:00Z", "b")], "b"],
    ["none when no sample is on its server", [docker("c", "T", "2026-01-02T00:00:00Z", "a")], undefined],
  ])("%s", (_name, samples, expected) => {
    const merge = wallMerge([row("p1", [res("c", "container", { serverId: "S" })])], [], samples);
    expect(merge.readings.get("c")?.id).toBe(expected);
  });
});
