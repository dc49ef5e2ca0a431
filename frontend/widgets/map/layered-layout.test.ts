import { describe, expect, it } from "vitest";
import { dealLayers, layerNodes } from "./layers";
import { layeredLayout } from "./layered-layout";
import { orderRows } from "./row-order";
import { graphOf, res } from "./test-resources";

const edges = (pairs: string[]) =>
  pairs.map((p) => {
    const [from, to] = p.split(">");
    return { from, to };
  });

describe("layers", () => {
  it.each([
    // what depends on nothing first; a link means from depends on to
    ["a chain", ["web", "api", "db"], ["web>api", "api>db"], [["db"], ["api"], ["web"]]],
    ["independent nodes share layer 0", ["a", "b", "c"], [], [["a", "b", "c"]]],
    // A → B and B → A: the first remaining node alone, then the other
    ["a cycle", ["a", "b"], ["a>b", "b>a"], [["a"], ["b"]]],
    // a cycle behind a free node: the free one first, then the cycle is broken at its first node
    ["a cycle after a free node", ["x", "a", "b", "c"], ["a>b", "b>a", "c>a"], [["x"], ["a"], ["b", "c"]]],
    // layer order is node order, not the order links were given in
    ["node order within a layer", ["c", "b", "a", "z"], ["a>z", "c>z", "b>z"], [["z"], ["c", "b", "a"]]],
  ])("%s", (_name, ids, links, layers) => {
    expect(layerNodes(ids, edges(links))).toEqual(layers);
  });

  it("deals a server page's unlinked cards into ⌊width / 174⌋ columns", () => {
    expect(dealLayers(["n0", "n1", "n2", "n3"], Math.floor(400 / 174))).toEqual([
      ["n0", "n2"],
      ["n1", "n3"],
    ]);
    const g = graphOf(["n0", "n1", "n2", "n3"].map((id) => res(id, "container", { serverId: "s", container: id })));
    const layout = layeredLayout(g, 400, 0, { onServer: true });
    expect(layout.positions.get("n0")!.x).toBe(layout.positions.get("n2")!.x);
    expect(layout.positions.get("n1")!.x).toBeGreaterThan(layout.positions.get("n0")!.x);
    expect(layout.frames).toEqual([]);
  });

  it.each([
    ["unlinked cards off the server page", false, [], [["n0", "n1", "n2"]]],
    // a link keeps the server page's columns by depth instead of dealing the cards out
    ["linked cards on the server page", true, ["n0>n1", "n1>n2"], [["n2"], ["n1"], ["n0"]]],
  ])("keeps columns by depth for %s", (_name, onServer, links: string[], columns) => {
    const g = graphOf(
      ["n0", "n1", "n2"].map((id) => res(id, "container", { serverId: "s", container: id })),
      links,
    );
    const layout = layeredLayout(g, 1000, 0, { onServer });
    const xs = [...new Set([...layout.positions.values()].map((p) => p.x))].sort((a, b) => a - b);
    expect(xs.map((x) => [...layout.positions].filter(([, p]) => p.x === x).map(([id]) => id))).toEqual(columns);
  });
});

describe("rows by barycentres", () => {
  it("orders each layer after its linked nodes, with fractional rows", () => {
    // layer 1 (the largest) keeps node order; layer 0 follows it; layer 2 follows layer 1
    const layers = [["d1", "d2"], ["b1", "b2", "b3"], ["f1"]];
    const links = edges(["b1>d2", "b3>d1", "f1>b2", "f1>b3"]);
    const neighbours = new Map<string, string[]>();
    for (const e of links) {
      neighbours.set(e.from, [...(neighbours.get(e.from) ?? []), e.to]);
      neighbours.set(e.to, [...(neighbours.get(e.to) ?? []), e.from]);
    }
    const rows = orderRows(layers, neighbours, () => "", 3);
    expect(layers).toEqual([["d2", "d1"], ["b1", "b2", "b3"], ["f1"]]);
    expect(Object.fromEntries(rows)).toEqual({ b1: 0, b2: 1, b3: 2, d2: 0, d1: 2, f1: 1.5 });
  });

  it("prefers linked nodes on the same server", () => {
    const layers = [["x"], ["a", "b", "c"]];
    const neighbours = new Map([
      ["x", ["a", "c"]],
      ["a", ["x"]],
      ["c", ["x"]],
    ]);
    const keys: Record<string, string> = { x: "s2", a: "s1", c: "s2" };
    expect(orderRows(layers, neighbours, (id) => keys[id] ?? "", 3).get("x")).toBe(2);
  });

  it("keeps rows inside the tallest layer when ideals crowd the end", () => {
    const layers = [
      ["p", "q"],
      ["a", "b", "c", "d"],
    ];
    const neighbours = new Map([
      ["p", ["d"]],
      ["q", ["d"]],
    ]);
    const rows = orderRows(layers, neighbours, () => "", 4);
    expect([rows.get("p"), rows.get("q")]).toEqual([2, 3]);
  });
});

describe("layered layout sizes", () => {
  it.each([
    // two layers, no server: natural width — cards 180, gap 44, slot 74; 108 with a database
    ["natural width", [res("web", "frontend"), res("api", "backend")], ["web>api"], { nodeWidth: 180, nodeHeight: 74, natural: true, width: 180 * 2 + 44 + 2 }],
    ["natural width with a database", [res("api", "backend"), res("db", "database")], ["api>db"], { nodeWidth: 180, nodeHeight: 108, natural: true }],
  ])("%s", (_name, resources, links, expected) => {
    const layout = layeredLayout(graphOf(resources, links), 1000, 0);
    expect(layout).toMatchObject(expected);
    const api = layout.positions.get("api")!;
    // a card without readings is 74 high in natural width, centred in its slot
    expect(api.height).toBe(74);
    expect(api.y).toBe((layout.nodeHeight - 74) / 2);
  });

  const chain = (ids: string[], extra = {}) =>
    graphOf(
      ids.map((id) => res(id, "backend", extra)),
      ids.slice(1).map((id, i) => `${ids[i]}>${id}`),
    );
  it.each([
    // p 6 below 550 px; usable 488 < 760: cards at least 152, gap 16; header 56 + 6 for a third disk; a container fills a 126 slot
    ["a narrow framed chain", 500, 3, { serverId: "s1", container: "c" }, { nodeWidth: 152, nodeHeight: 126, width: 500, height: 194 }, 126],
    // p 11 from 550 px on: usable 528 < 760, gap (528 − 3 × 152) / 2 = 36, cards 152
    ["a framed chain at 550 px", 550, 0, { serverId: "s1", container: "c" }, { nodeWidth: 152, nodeHeight: 126, width: 550, height: 193 }, 126],
    // p 11; cards 230, gap 70; header 45 from 200 px cards
    ["a wide framed chain", 1000, 0, { serverId: "s1", container: "c" }, { nodeWidth: 230, nodeHeight: 126, width: 852, height: 182 }, 126],
  ])("sizes %s and frames it whole", (_name, width, disks, extra, expected, cardHeight) => {
    const layout = layeredLayout(chain(["a", "b", "c"], extra), width, disks);
    expect(layout).toMatchObject(expected);
    expect(layout.frames).toEqual([{ x: 0, y: 0, width: expected.width, height: expected.height, serverId: "s1" }]);
    expect(layout.positions.get("a")!.height).toBe(cardHeight);
  });

  it("widens cards for a domain-like label only", () => {
    // five columns at 800 px would be 132.7 wide; "static.example.org" asks 28 + ⌈18 × 6.4⌉ = 144;
    // the longer labels hold spaces and are no domain, at either end
    const names = ["static.example.org", "the main web service at api.example.org", "api.example.org serves the main web app", "d", "e"];
    const g = graphOf(
      names.map((name, i) => res(`n${i}`, "backend", { name })),
      ["n0>n1", "n1>n2", "n2>n3", "n3>n4"],
    );
    expect(layeredLayout(g, 800, 0)).toMatchObject({ nodeWidth: 144, nodeHeight: 86 });
  });

  it.each([
    // usable 998, gap 30: cards (998 − 180) / 7 ≈ 117 wide, below 140: slot 100, plain cards 98 high
    ["seven columns", 7, 1000, 818 / 7],
    // a usable 760 is no longer narrow, so cards may be below 152: gap 762 / 5 × 0.21, cards (760 − 4 gaps) / 5
    ["five columns at a usable 760 px", 5, 762, (760 - 4 * 32.004) / 5],
  ])("shrinks %s to compact cards", (_name, count, width, nodeWidth) => {
    const layout = layeredLayout(chain(["a", "b", "c", "d", "e", "f", "g"].slice(0, count)), width, 0);
    expect(layout.nodeWidth).toBeCloseTo(nodeWidth);
    expect(layout.nodeHeight).toBe(100);
    expect(layout.positions.get("a")!.height).toBe(98);
  });

  it("widens cards for the longest domain-like label and stretches them over three columns", () => {
    // three layers, width 1000: usable 998, minimum width max(81, min(208, 28 + ⌈20 × 6.4⌉ = 156)) = 156
    const g = graphOf([res("a", "cdn", { endpoint: "https://static.example.com/" }), res("b", "backend"), res("c", "database")], ["a>b", "b>c"]);
    const layout = layeredLayout(g, 1000, 0);
    // preferred gap min(100, 1000 / 3 × 0.21 = 70) = 70; card width min(230, (998 − 140) / 3 = 286) = 230
    expect(layout.nodeWidth).toBe(230);
    expect(layout.natural).toBe(false);
    expect(layout.nodeHeight).toBe(126);
    expect(layout.positions.get("b")!.x).toBe(1 + 230 + 70);
    // the database fills its slot with readings; the CDN is 86 high and centred
    expect(layout.positions.get("c")!.height).toBe(126);
    expect(layout.positions.get("a")).toMatchObject({ height: 86, y: 20 });
  });

  it("routes an arrow past a column below the cards and grows the canvas for it", () => {
    const g = graphOf([res("a", "frontend"), res("b", "backend"), res("c", "database")], ["a>b", "b>c", "a>c"]);
    const layout = layeredLayout(g, 900, 0);
    const long = layout.arrows.find((arrow) => arrow.edge.from === "a" && arrow.edge.to === "c")!;
    const short = layout.arrows.find((arrow) => arrow.edge.from === "b" && arrow.edge.to === "c")!;
    expect(short.path).toMatch(/^M[\d.]+ [\d.]+C/);
    const { nodeWidth: M, nodeHeight: T } = layout;
    const gap = layout.positions.get("b")!.x - layout.positions.get("c")!.x - M;
    const c = layout.positions.get("c")!;
    const low = T + 7;
    expect(long.path).toBe(`M${1 + M} ${T / 2}H${1 + M + gap / 2}V${low}H${1 + 2 * (M + gap) - gap / 2}V${T / 2}H${1 + 2 * (M + gap) - 1}`);
    expect(c.x).toBe(1);
    expect(layout.height).toBeGreaterThanOrEqual(low + 2);
  });

  it("routes arrows back to an earlier column in a cycle", () => {
    // a → b → c → a: columns a, c, b; cards 230 wide, gap 63, slot 86, every row 0
    const layout = layeredLayout(graphOf([res("a", "frontend"), res("b", "backend"), res("c", "backend")], ["a>b", "b>c", "c>a"]), 900, 0);
    const path = (from: string, to: string) => layout.arrows.find((arrow) => arrow.edge.from === from && arrow.edge.to === to)!.path;
    // from b's left side out by half a gap, under the slot, across to half a gap right of a, and in
    expect(path("a", "b")).toBe("M587 43H555.5V93H262.5V43H232");
    expect(path("b", "c")).toBe("M524 43C555 43 555 43 586 43");
    expect(layout.height).toBe(93 + 2);
  });

  it("lays out an empty graph as one empty column", () => {
    expect(layeredLayout(graphOf([]), 1000, 0)).toMatchObject({ width: 182, height: 74 + 1, order: [], arrows: [], frames: [] });
  });
});

describe("server frames", () => {
  it("frames a shared server's cards in one box", () => {
    const g = graphOf(
      [res("api", "backend", { serverId: "s1" }), res("worker", "backend", { serverId: "s1" }), res("db", "database", { serverId: "s1" })],
      ["api>db", "worker>db"],
    );
    const layout = layeredLayout(g, 1000, 0);
    expect(layout.frames).toHaveLength(1);
    const [frame] = layout.frames;
    for (const id of ["api", "worker", "db"]) {
      const p = layout.positions.get(id)!;
      expect(p.x).toBeGreaterThan(frame.x);
      expect(p.y + p.height).toBeLessThan(frame.y + frame.height);
    }
    // frame inset 11 and header 56 (cards below 200 wide) plus 6 per disk beyond two
    const disks = layeredLayout(g, 1000, 4);
    expect(disks.frames[0].y).toBe(0);
    // api's slot starts below the header; the card is 74 high, centred in the 108 slot
    expect(disks.positions.get("api")!.y).toBe(56 + 12 + (108 - 74) / 2);
    // the database sits between the two cards that use it: row 0.5
    expect(disks.positions.get("db")!.y).toBe(56 + 12 + 0.5 * (108 + 16));
  });

  it.each([
    // two cards of s1 with a card of s2 between them in the column: one frame per card
    ["another server between", ["a1", "b", "a2"], { a1: "s1", b: "s2", a2: "s1" }],
    // a card with no server between two of s1: the single-server row pitch would let the frame
    // header of the lower card cover the middle one
    ["an unframed card between", ["a1", "b", "a2"], { a1: "s1", b: "", a2: "s1" }],
  ])("splits frames when %s and keeps every card out of other frames", (_name, column, servers: Record<string, string>) => {
    const resources = [res("top", "frontend"), ...column.map((id) => res(id, "backend", { serverId: servers[id] }))];
    const layout = layeredLayout(
      graphOf(
        resources,
        column.map((id) => `top>${id}`),
      ),
      1000,
      0,
    );
    // one frame around each card: inset 11 and header 56 around a 180 × 74 slot
    expect(layout.frames.filter((f) => f.serverId === "s1")).toEqual([
      { x: 0, y: 0, width: 202, height: 141, serverId: "s1" },
      { x: 0, y: 310, width: 202, height: 141, serverId: "s1" },
    ]);
    // rows spread to 74 + header 56 + inset 11 + 14 apart, so each frame's header fits above its card
    expect(layout.positions.get("a2")!.y).toBe(56 + 2 * 155);
    for (const frame of layout.frames) {
      for (const [id, p] of layout.positions) {
        if (servers[id] === frame.serverId) continue;
        const overlaps = p.x < frame.x + frame.width && p.x + layout.nodeWidth > frame.x && p.y < frame.y + frame.height && p.y + p.height > frame.y;
        expect(overlaps, `${id} inside the frame of ${frame.serverId}`).toBe(false);
      }
    }
  });

  const backend = (id: string, serverId = "", extra = {}) => res(id, "backend", { serverId, ...extra });
  it.each([
    // one server: rows 126 + 16 apart (the database makes every slot tall), header 45 + 6 × 7 for nine disks;
    // the database c's bottom 87 + 126 = 213 meets the top of a's frame (row 1.5 × 142) without entering it,
    // and the cards left and right of a at its height stand in other columns
    [
      "a card touching the frame's top and cards beside it",
      [backend("x0"), backend("x1"), backend("x2"), backend("x3"), res("c", "database"), backend("a", "s1"), res("f", "frontend")],
      ["c>x0", "a>x1", "a>x2", "f>a"],
      1400,
      9,
      { height: 650, frames: [{ x: 328, y: 213, width: 252, height: 224, serverId: "s1" }] },
    ],
    // two servers: rows 108 + header (45 + 6 × 10) + 11 + 14 = 238 apart, cards 208 wide for the long label; the
    // database of s2 at row 1.5 starts at 105 + 1.5 × 238 = 462, the bottom of s1's frame, and x below it is clear
    [
      "a card touching the frame's bottom and a card below it",
      [
        backend("s1a", "s1", { name: "images.static-assets.example.com" }),
        backend("s1b", "s1"),
        backend("x"),
        backend("a1", "s1"),
        res("c", "database", { serverId: "s2" }),
      ],
      ["a1>s1a", "c>s1b", "c>x"],
      1000,
      12,
      {
        height: 700,
        frames: [
          { x: 0, y: 0, width: 482, height: 462, serverId: "s1" },
          { x: 252, y: 357, width: 230, height: 224, serverId: "s2" },
        ],
      },
    ],
    // the single-server pitch of 90 puts a1's frame top at 90, under the bottom of b above it (56 + 74): the frame
    // is split and the rows spread to 155
    [
      "an unframed card reaching into the frame's header",
      [res("top", "frontend"), backend("b"), backend("a1", "s1")],
      ["top>b", "top>a1"],
      1000,
      0,
      { height: 296, frames: [{ x: 0, y: 155, width: 202, height: 141, serverId: "s1" }] },
    ],
  ])("frames a server with %s", (_name, resources, links, width, disks, expected) => {
    expect(layeredLayout(graphOf(resources, links), width, disks)).toMatchObject(expected);
  });
});
