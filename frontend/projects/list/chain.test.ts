import { describe, expect, it } from "vitest";
import { chains, resourceChain } from "./chain";
import { resource as r } from "./test-rows";

const ids = (list: ReturnType<typeof chains>) => list.map((c) => c.map((x) => x.id).join(">"));

describe("chains", () => {
  it.each([
    // a → b → c plus one unrelated resource
    [
      "a straight chain and a loner",
      [r("a", "cdn", { upstream: "b" }), r("b", "backend", { upstream: "c" }), r("c", "database"), r("x", "other")],
      ["a>b>c", "x"],
    ],
    // a cycle has no head: the walk starts at its first resource and stops where it began
    ["a cycle", [r("a", "backend", { upstream: "b" }), r("b", "backend", { upstream: "c" }), r("c", "database", { upstream: "a" })], ["a>b>c"]],
    // a self-link is no link from another resource: it heads its own chain of one
    ["a self-link", [r("a", "backend", { upstream: "a" }), r("b", "database")], ["a", "b"]],
    // two heads onto one database: the second walk stops at the visited database
    [
      "two heads",
      [r("api", "backend", { upstream: "db" }), r("web", "cdn", { upstream: "api" }), r("job", "queue", { upstream: "db" }), r("db", "database")],
      ["web>api>db", "job"],
    ],
    // heads by kind; an unlisted kind goes before every listed one
    ["unknown kind first", [r("s", "server"), r("w", "widgetry"), r("d", "domain")], ["w", "d", "s"]],
    // equal lengths keep the order found (heads of one kind in input order)
    ["ties", [r("b1", "backend", { upstream: "d1" }), r("b2", "backend", { upstream: "d2" }), r("d1", "database"), r("d2", "database")], ["b1>d1", "b2>d2"]],
    // the longest wins even when its head sorts later
    ["longest first", [r("c", "cdn"), r("s", "server", { upstream: "t" }), r("t", "storage")], ["s>t", "c"]],
    // an upstream naming no resource ends the walk
    ["dangling upstream", [r("a", "frontend", { upstream: "ghost" })], ["a"]],
  ])("%s", (_name, resources, expected) => {
    expect(ids(chains(resources))).toEqual(expected);
  });
});

describe("resourceChain", () => {
  const collectors = [
    { resourceId: "b", status: "ok" },
    { resourceId: "b", status: "unknown" },
    { resourceId: "c", status: "down" },
  ];

  it("shows the first chain with lamps, labels and tooltips, and counts the rest", () => {
    const resources = [
      r("a", "cdn", { upstream: "b", provider: "edgeone", name: "主站 CDN" }),
      r("b", "container", { upstream: "c", provider: "docker", container: "api", name: "API" }),
      r("c", "database", { provider: "", name: "主库" }),
      r("x", "other"),
    ];
    const chain = resourceChain(resources, collectors);
    expect(chain.nodes).toEqual([
      { id: "a", kind: "cdn", status: null, label: "EdgeOne", title: "CDN · 主站 CDN" },
      { id: "b", kind: "container", status: "unknown", label: "Docker · api", title: "容器 · API" },
      { id: "c", kind: "database", status: "down", label: "数据库", title: "数据库 · 主库" },
    ]);
    expect(chain.more).toBe(1);
  });

  it.each([
    // a raw provider stays as it is; a container without a container name uses its name
    [r("a", "container", { provider: "hetzner", name: "worker" }), "hetzner · worker"],
    [r("a", "storage", { provider: "qiniu" }), "七牛"],
    [r("a", "queue"), "队列"],
  ])("labels %o as %s", (res, label) => {
    expect(resourceChain([res], []).nodes[0].label).toBe(label);
  });

  it("cuts at the maximum and counts what is not shown", () => {
    const resources = ["a", "b", "c", "d", "e", "f", "g"].map((id, i, all) => r(id, "backend", { upstream: all[i + 1] ?? "" }));
    const chain = resourceChain(resources, []);
    expect(chain.nodes.map((n) => n.id)).toEqual(["a", "b", "c", "d", "e"]);
    expect(chain.more).toBe(2);
    expect(resourceChain(resources, [], 2).more).toBe(5);
  });

  it("is empty without resources", () => {
    expect(resourceChain([], [])).toEqual({ nodes: [], more: 0 });
  });
});
