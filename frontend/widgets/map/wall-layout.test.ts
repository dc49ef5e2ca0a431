import { describe, expect, it } from "vitest";
import type { Resource } from "../../core/types/resource";
import { graphOf, res } from "./test-resources";
import { laneOf, neighbours, wallCardHeight } from "./wall-lanes";
import { wallLayout } from "./wall-layout";

const laneIn = (resources: Resource[], links: string[], id: string) => {
  const g = graphOf(resources, links);
  return laneOf(g.nodes.get(id)!, g, neighbours(g));
};

describe("lanes", () => {
  it.each([
    ["a database", [res("x", "database")], [], 0],
    ["a cache", [res("x", "cache")], [], 0],
    ["a server resource", [res("x", "server")], [], 0],
    ["an origin node", [res("x", "origin")], [], 2],
    ["a back end", [res("x", "backend")], [], 1],
    ["a front end in a container", [res("x", "frontend", { container: "web" })], [], 1],
    ["a front end without a container", [res("x", "frontend")], [], 3],
    ["another kind", [res("x", "other")], [], 1],
    // a role wins over links and the address
    [
      "a domain with role public and a back end behind it",
      [res("x", "domain", { meta: { role: "public" }, endpoint: "api.example.com" }), res("b", "backend")],
      ["x>b"],
      3,
    ],
    ["a CDN with role API (any case)", [res("x", "cdn", { meta: { role: "API" }, endpoint: "www.example.com" })], [], 2],
    // links: in front of storage or front ends only → entrance; behind a front end, domain or CDN → back-end domain
    ["a CDN in front of storage only", [res("x", "cdn", { endpoint: "api.example.com" }), res("s", "storage")], ["x>s"], 3],
    ["a domain behind a CDN", [res("c", "cdn"), res("x", "domain", { endpoint: "www.example.com" })], ["c>x"], 2],
    // the address's first label, whole words bounded by "-" or "_"
    ["a domain api-gw.…", [res("x", "domain", { endpoint: "https://api-gw.example.com" })], [], 2],
    ["a domain www.…", [res("x", "domain", { endpoint: "www.example.com" })], [], 3],
    ["a domain rapid.… (api inside a word)", [res("x", "domain", { endpoint: "rapid.example.com" })], [], 3],
    ["a domain named my_BACKEND:8080", [res("x", "domain", { name: "my_BACKEND:8080" })], [], 2],
  ])("%s", (_name, resources, links, lane) => {
    expect(laneIn(resources as Resource[], links as string[], "x")).toBe(lane);
  });

  it.each([
    ["a container", res("c", "container"), 92],
    ["a back end with a container name", res("b", "backend", { container: "api" }), 92],
    ["a database on a server", res("d", "database", { serverId: "s1" }), 92],
    ["a database elsewhere", res("d", "database"), 66],
    ["a domain", res("w", "domain"), 66],
  ])("card height of %s is %d", (_name, r, height) => {
    expect(wallCardHeight(r)).toBe(height);
  });
});

describe("columns and widths", () => {
  it("an empty graph gives an empty canvas", () => {
    const layout = wallLayout(graphOf([]), 1000, 0);
    expect([layout.width, layout.height, layout.positions.size, layout.frames.length]).toEqual([0, 0, 0, 0]);
  });

  it.each([
    // H, W → lane width X and gap G: wide areas widen the gap, narrow ones keep lanes at least 150 wide
    ["one lane", [res("b", "backend")], 1000, { nodeWidth: 380, width: 398, xs: [9] }],
    ["databases and back ends: two columns", [res("d", "database"), res("b", "backend")], 1000, { nodeWidth: 420, width: 1000, xs: [9, 571] }],
    [
      "four lanes at 1360",
      [res("d", "database"), res("b", "backend"), res("o", "origin"), res("w", "frontend")],
      1360,
      { nodeWidth: 295, width: 1360, xs: [9, 358, 707, 1056] },
    ],
    [
      "four lanes at 700",
      [res("d", "database"), res("b", "backend"), res("o", "origin"), res("w", "frontend")],
      700,
      { nodeWidth: 150, width: 708, xs: [9, 189, 369, 549] },
    ],
  ])("%s", (_name, resources, W, expected) => {
    const layout = wallLayout(graphOf(resources), W, 0);
    expect({ nodeWidth: layout.nodeWidth, width: layout.width, xs: layout.lanes!.map((l) => l.x) }).toEqual(expected);
    expect(layout.lanes!.map((l) => l.x)).toEqual(resources.map((r) => layout.positions.get(r.id)!.x));
  });

  it("names only the lanes that hold cards", () => {
    const layout = wallLayout(graphOf([res("w", "frontend"), res("d", "database")]), 1000, 0);
    expect(layout.lanes!.map((l) => l.name)).toEqual(["数据与存储", "用户入口"]);
  });
});

const tops = (layout: ReturnType<typeof wallLayout>, ids: string[]) => ids.map((id) => layout.positions.get(id)!.y);

describe("stacking", () => {
  const backs = ["b1", "b2", "b3", "b4"].map((id) => res(id, "backend"));

  it.each([
    // lane 1 ends at 320, so the height so far is 329; one entrance of nominal height 85 has 228 of slack
    ["an entrance moves down to the card it links to", [res("w", "domain", { endpoint: "www.a.com" })], ["w>b4"], [254]],
    // two of them have 152 of slack: the first uses it all, the second stacks under it
    ["the slack runs out", [res("w", "domain", { endpoint: "www.a.com" }), res("v", "domain", { endpoint: "www.b.com" })], ["w>b4", "v>b4"], [178, 254]],
    // no pull: stays at the top
    ["an unlinked entrance stays at the top", [res("w", "domain", { endpoint: "www.a.com" })], [], [26]],
    // the pull sorts the cards: the one linked higher up comes first
    ["cards sorted by their pull", [res("w", "domain", { endpoint: "www.a.com" }), res("v", "domain", { endpoint: "www.b.com" })], ["w>b4", "v>b1"], [254, 26]],
  ])("%s", (_name, fronts, links, expected) => {
    const layout = wallLayout(graphOf([...backs, ...fronts], links), 1360, 0);
    expect(tops(layout, ["b1", "b2", "b3", "b4"])).toEqual([26, 102, 178, 254]);
    expect(
      tops(
        layout,
        fronts.map((r) => r.id),
      ),
    ).toEqual(expected);
  });

  it("a last server with more back ends than data gets a stepped frame, and the unframed data stands under its data part", () => {
    const onS = (id: string, kind: string) => res(id, kind, { serverId: "S" });
    const resources = [onS("q1", "queue"), onS("q2", "queue"), ...[1, 2, 3, 4, 5].map((i) => onS("b" + i, "backend")), res("loose", "storage")];
    const layout = wallLayout(graphOf(resources), 1000, 0);
    // header 47: data at 73 and 149 (ending 215), back ends down to 443; frame bottom 452, cut at 224
    expect(tops(layout, ["q1", "q2", "b1", "b5", "loose"])).toEqual([73, 149, 73, 377, 234]);
    expect(layout.frames).toEqual([{ x: 0, y: 26, width: 1000, height: 426, serverId: "S", cut: { x: 562, y: 198 } }]);
  });

  it.each([
    ["without unframed data", [], undefined],
    ["when it is not the last server", [res("z", "backend", { serverId: "T" }), res("loose", "storage")], undefined],
  ])("no cut %s", (_name, more, cut) => {
    const onS = (id: string, kind: string) => res(id, kind, { serverId: "S" });
    const resources = [onS("q1", "queue"), ...[1, 2, 3].map((i) => onS("b" + i, "backend")), ...more];
    const frame = wallLayout(graphOf(resources), 1000, 0).frames.find((f) => f.serverId === "S")!;
    expect(frame.cut).toBe(cut);
  });

  it("each disk beyond two deepens server headers by 6, and frames stack 10 apart", () => {
    const resources = [res("a", "backend", { serverId: "S" }), res("b", "backend", { serverId: "T" })];
    const layout = wallLayout(graphOf(resources), 1000, 4);
    // header 47 + 12: card at 85, frame ends at 160; the next frame starts at 170
    expect(tops(layout, ["a", "b"])).toEqual([85, 229]);
    expect(layout.frames.map((f) => [f.y, f.height])).toEqual([
      [26, 134],
      [170, 134],
    ]);
  });

  it("vendors share a frame per lane and kind; CDNs without vendor and origins stand outside", () => {
    const resources = [
      res("c1", "cdn", { provider: "EdgeOne", endpoint: "static.a.com" }),
      res("c2", "cdn", { provider: " edgeone ", endpoint: "img.a.com" }),
      res("c3", "cdn", { endpoint: "files.a.com" }),
      res("o", "origin", { provider: "edgeone" }),
    ];
    const layout = wallLayout(graphOf(resources), 1000, 0);
    const vendorFrames = layout.frames.filter((f) => f.vendor !== undefined);
    expect(vendorFrames).toEqual([
      { x: layout.positions.get("c1")!.x - 9, y: 26, width: layout.nodeWidth + 18, height: 29 + 66 + 10 + 66 + 9, vendor: "edgeone", kind: "cdn" },
    ]);
    expect(tops(layout, ["c1", "c2", "c3", "o"])).toEqual([55, 131, 216, 26]);
  });
});

describe("arrows", () => {
  it("an arrow across a lane steps 5 px over the card in its way", () => {
    // storage (lane 0) → entrance (lane 3) at height 59 meets the back end at 26–92: above and below are as near, so above
    const layout = wallLayout(graphOf([res("s", "storage"), res("b", "backend"), res("w", "domain", { endpoint: "www.a.com" })], ["w>s"]), 1000, 0);
    expect(layout.arrows.map((a) => a.path)).toEqual(["M300 59H327V21H672V59H698"]);
  });

  it("an arrow passes straight along the gaps when no card stands at its height", () => {
    // the back end sits in a server frame, below the header, at 73–139
    const layout = wallLayout(
      graphOf([res("s", "storage"), res("b", "backend", { serverId: "S" }), res("w", "domain", { endpoint: "www.a.com" })], ["w>s"]),
      1000,
      0,
    );
    expect(layout.arrows.map((a) => a.path)).toEqual(["M300 59H327H672V59H698"]);
  });

  it.each([
    // one column: a loop bulging 10 px out of its left edge, back one pixel outside it
    ["a loop in a single column", [res("b1", "backend"), res("b2", "backend")], ["b1>b2"], 1000, "M9 135C-1 135 -1 59 8 59"],
    // adjacent columns: a curve between facing edges with control points halfway
    ["adjacent columns", [res("d", "database"), res("b", "backend")], ["b>d"], 1000, "M429 59C499.5 59 499.5 59 570 59"],
    // same column, not the last: out of the right edge by 22
    [
      "a loop in the first of two columns",
      [res("d1", "database"), res("d2", "database"), res("b", "backend")],
      ["d1>d2"],
      1000,
      "M429 135C451 135 451 59 430 59",
    ],
  ])("%s", (_name, resources, links, W, path) => {
    expect(wallLayout(graphOf(resources, links), W, 0).arrows.map((a) => a.path)).toEqual([path]);
  });
});
