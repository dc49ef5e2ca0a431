import { describe, expect, it } from "vitest";
import { boardTopology, cleanResources, validTopology } from "./normalise";

describe("reading resources from an answer", () => {
  it("keeps what it can read and never throws", () => {
    const resources = cleanResources([
      { id: "a", kind: "backend", name: "API", meta: null, projectIds: "p1" },
      { id: "a", kind: "database", name: "dup" },
      { id: "b", kind: "teleporter", meta: "text", endpoint: 5, serverId: null },
      { id: 7, kind: "cdn" },
      null,
      "x",
      [],
    ]);
    expect(resources).toEqual([
      { id: "a", kind: "backend", name: "API", meta: {}, projectIds: [], provider: "", endpoint: "", upstream: "", serverId: "", container: "", notes: "" },
      { id: "b", kind: "teleporter", name: "", meta: {}, projectIds: [], provider: "", endpoint: "", upstream: "", serverId: "", container: "", notes: "" },
    ]);
    expect(cleanResources(null)).toEqual([]);
    expect(cleanResources({ id: "a" })).toEqual([]);
  });
});

describe("topology validity", () => {
  it.each([
    ["no groups", { links: [] }],
    ["groups not an array", { groups: {}, links: [] }],
    ["a group without a name", { groups: [{ resource_ids: [] }], links: [] }],
    ["resource ids not an array", { groups: [{ name: "g", resource_ids: "a,b" }], links: [] }],
    ["a link without a string end", { groups: [], links: [{ from: "a", to: 2 }] }],
    ["null", null],
    ["a string", "topology"],
  ])("%s counts as none", (_name, value) => {
    expect(validTopology(value)).toBeNull();
  });

  it("drops ids that are not text and keeps the keys it reads", () => {
    expect(
      validTopology({ groups: [{ name: "g", resource_ids: ["a", 3, null, "b"] }], links: [{ from: "a", to: "b", label: 9 }], show_origins: "yes" }),
    ).toEqual({ groups: [{ name: "g", resource_ids: ["a", "b"] }], links: [{ from: "a", to: "b" }], show_origins: false });
  });

  it("takes the first resources widget that has a topology", () => {
    const t = { groups: [], links: [] };
    const board = [
      { type: "stat", config: { topology: { groups: [1], links: [] } } },
      { type: "resources", config: {} },
      { type: "resources", config: { topology: t } },
    ];
    expect(boardTopology(board)).toEqual({ ...t, show_origins: false });
    expect(boardTopology([{ type: "resources", config: { topology: "x" } }])).toBeNull();
    expect(boardTopology("board")).toBeNull();
  });
});
