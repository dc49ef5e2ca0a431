import { describe, expect, it } from "vitest";
import { buildGraph, inferredTopology } from "./graph";
import { serverMapMerge } from "./server-merge";
import { res } from "./test-resources";

const cdn = res("cdn", "cdn", { meta: { source: "origin.example.com" }, projectIds: ["p1"] });
const api = res("api", "backend");
const db = res("db", "database");

describe("building the graph", () => {
  it("splits a CDN link through its origin node when origins are shown", () => {
    const groups = [{ name: "g", resource_ids: ["cdn", "api"] }];
    const shown = buildGraph([cdn, api], { groups, links: [{ from: "cdn", to: "api", label: "回源" }], show_origins: true });
    expect([...shown.nodes.keys()]).toEqual(["cdn", "api", "origin:origin.example.com"]);
    expect(shown.nodes.get("origin:origin.example.com")).toMatchObject({
      name: "回源地址",
      kind: "origin",
      endpoint: "origin.example.com",
      provider: "",
      meta: {},
    });
    expect(shown.edges).toEqual([
      { from: "cdn", to: "origin:origin.example.com", label: "回源" },
      { from: "origin:origin.example.com", to: "api" },
    ]);
    const plain = buildGraph([cdn, api], { groups, links: [{ from: "cdn", to: "api" }] });
    expect(plain.edges).toEqual([{ from: "cdn", to: "api" }]);
    // the link's own flag shows the origin too
    expect(buildGraph([cdn, api], { groups, links: [{ from: "cdn", to: "api", showOrigin: true }] }).edges).toHaveLength(2);
  });

  it("adds each origin link once and keeps the first origin node's place, joining project ids", () => {
    const other = res("cdn2", "cdn", { meta: { source: "origin.example.com" }, projectIds: ["p2"] });
    const g = buildGraph([cdn, other, api, db], {
      groups: [],
      links: [
        { from: "cdn", to: "api" },
        { from: "cdn", to: "api" },
        { from: "cdn2", to: "db" },
      ],
      show_origins: true,
    });
    expect([...g.nodes.keys()]).toEqual(["cdn", "api", "origin:origin.example.com", "cdn2", "db"]);
    expect(g.nodes.get("origin:origin.example.com")!.projectIds).toEqual(["p1", "p2"]);
    expect(g.edges.map((e) => `${e.from}>${e.to}`)).toEqual([
      "cdn>origin:origin.example.com",
      "origin:origin.example.com>api",
      "cdn2>origin:origin.example.com",
      "origin:origin.example.com>db",
    ]);
  });

  it("drops links to unknown ids and to the resource itself, and ignores unknown group ids", () => {
    const g = buildGraph([api, db], {
      groups: [{ name: "g", resource_ids: ["ghost", "db"] }],
      links: [
        { from: "api", to: "ghost" },
        { from: "api", to: "api" },
        { from: "api", to: "db" },
      ],
    });
    expect([...g.nodes.keys()]).toEqual(["db", "api"]);
    expect(g.edges).toEqual([{ from: "api", to: "db" }]);
  });

  it("infers links from upstream, else from a front resource's storage match", () => {
    const bucket = res("bucket", "storage", { endpoint: "https://assets.example.com" });
    const domain = res("dom", "domain", { endpoint: "assets.example.com" });
    const front = res("web", "frontend", { upstream: "api" });
    const self = res("loop", "backend", { upstream: "loop" });
    const t = inferredTopology([front, api, bucket, domain, self], "shop");
    expect(t.groups).toEqual([{ name: "项目", resource_ids: ["web", "api", "bucket", "dom", "loop"] }]);
    expect(t.links).toEqual([
      { from: "web", to: "api" },
      { from: "dom", to: "bucket" },
      { from: "loop", to: "loop" },
    ]);
    // the self-link is dropped when the graph is built
    expect(buildGraph([front, api, bucket, domain, self], t).edges).toHaveLength(2);
  });
});

describe("server map merge", () => {
  it("takes each project's resources on the server, one group per project, links once", () => {
    const shared = res("redis", "container", { serverId: "s1", container: "redis" });
    const later = { ...shared, name: "Redis (shared)" };
    const merged = serverMapMerge("s1", [
      {
        name: "A",
        resources: [
          res("a-api", "backend", { serverId: "s1", upstream: "redis" }),
          shared,
          res("a-cdn", "cdn", { serverId: "s1" }),
          res("host", "server", { serverId: "s1" }),
          res("elsewhere", "backend", { serverId: "s2" }),
        ],
      },
      {
        name: "B",
        resources: [res("b-api", "backend", { serverId: "s1" }), later],
        topology: {
          groups: [],
          links: [
            { from: "b-api", to: "redis" },
            { from: "b-api", to: "redis" },
          ],
        },
      },
    ]);
    expect(merged.resources.map((r) => r.id)).toEqual(["a-api", "redis", "b-api"]);
    expect(merged.resources[1].name).toBe("Redis (shared)");
    expect(merged.config.groups).toEqual([
      { name: "A", resource_ids: ["a-api", "redis"] },
      { name: "B", resource_ids: ["b-api", "redis"] },
    ]);
    expect(merged.config.links).toEqual([
      { from: "a-api", to: "redis" },
      { from: "b-api", to: "redis" },
    ]);
  });
});
