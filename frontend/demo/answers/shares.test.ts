import { describe, expect, it } from "vitest";
import { NOW, testBackend } from "../test-backend";
import { NOT_SHARED, publicStatus, readShares, serviceDays, writeShares, type DemoShare, type ShareStore } from "./shares";

function memoryStore(text: string | null = null): ShareStore & { text: string | null } {
  const store = { text, read: () => store.text, write: (t: string) => void (store.text = t) };
  return store;
}

const setup = (text: string | null = null) => {
  const { state } = testBackend();
  const store = memoryStore(text);
  return { state, store, list: () => readShares(state, store) };
};

describe("demo shares", () => {
  it("starts with the sample share, readable at /status#demo_sample", () => {
    const { state, store, list } = setup();
    const [sample] = list();
    expect(sample).toMatchObject({ id: "sample", path: "/status#demo_sample", enabled: true, architecture: true, tasks: true, tiles: [] });
    expect(sample.widgetIds).toHaveLength(6);
    const answer = publicStatus(state, store, "demo_sample", NOW) as {
      cards: { id: string }[];
      servers: { host: string }[];
      services: unknown[];
      logs: unknown[];
    };
    expect(answer.cards.map((c) => c.id)).toEqual(sample.widgetIds);
    expect(answer.servers.every((s) => s.host === "•••.•••.•••.•••")).toBe(true);
    expect(answer.services).toHaveLength(sample.collectorIds.length);
    expect(answer.logs.length).toBeGreaterThan(0);
  });

  it.each([["not json"], ['{"a":1}'], ["null"]])("reads the sample list from unreadable storage %j", (text) => {
    expect(
      setup(text)
        .list()
        .map((s) => s.id),
    ).toEqual(["sample"]);
  });

  it("rotating gives a new link and the old one stops; stopping empties the link; deleting removes", () => {
    const { state, store, list } = setup();
    writeShares(state, store, { op: "rotate", id: "sample" });
    const rotated = list()[0].path;
    expect(rotated).toMatch(/^\/status#demo_[A-Za-z0-9_]+$/);
    expect(rotated).not.toBe("/status#demo_sample");
    expect(() => publicStatus(state, store, "demo_sample", NOW)).toThrow(NOT_SHARED);
    expect(() => publicStatus(state, store, rotated.slice("/status#".length), NOW)).not.toThrow();

    writeShares(state, store, { op: "disable", id: "sample" });
    expect(list()[0]).toMatchObject({ enabled: false, path: "" });
    expect(() => publicStatus(state, store, rotated.slice("/status#".length), NOW)).toThrow(NOT_SHARED);

    writeShares(state, store, { op: "delete", id: "sample" });
    expect(list()).toEqual([]);
  });

  it("keeps the link on a save unless the address changes or the task log is switched on", () => {
    const { state, store, list } = setup();
    const board: DemoShare = { ...list()[0], tasks: false, title: "改名" };
    writeShares(state, store, { op: "save", board });
    const kept = list()[0];
    expect(kept).toMatchObject({ title: "改名", path: "/status#demo_sample" });
    writeShares(state, store, { op: "save", board: { ...kept, tasks: true } });
    const afterTasks = list()[0].path;
    expect(afterTasks).not.toBe("/status#demo_sample");
    writeShares(state, store, { op: "save", board: { ...list()[0], origin: "https://status.example.com" } });
    expect(list()[0].path).not.toBe(afterTasks);
  });

  it("appends a new shared board with an id and a link, its tiles keyed by project and metric", () => {
    const { state, store, list } = setup();
    const tiles = [
      { title: "访问", metric: "cdn.visits_5m", unit: "次", type: "stat" },
      { projectId: "prj_docs", title: "请求", metric: "cf.requests_5m", unit: "次", type: "chart" },
    ];
    writeShares(state, store, {
      op: "save",
      board: { id: "", title: "新看板", projectId: "prj_skills", enabled: true, tiles, design: { cards: { "tile:cdn.visits_5m": { color: "#f00" } } } },
    });
    const added = list()[1];
    expect(added.id).not.toBe("");
    const token = added.path.slice("/status#".length);
    const answer = publicStatus(state, store, token, NOW) as { cards: { id: string; type: string; style?: unknown }[]; graph: unknown; logs: unknown[] };
    expect(answer.cards.map((c) => [c.id, c.type])).toEqual([
      ["tile:cdn.visits_5m", "stat"],
      ["tile:prj_docs:cf.requests_5m", "chart"],
    ]);
    expect(answer.cards[0].style).toEqual({ color: "#f00" });
    expect(answer.graph).toBeNull();
    expect(answer.logs).toEqual([]);
  });

  it.each([[undefined], [""], [{}], ["demo_nope"]])("answers %j as a board that is not shared", (token) => {
    const { state, store } = setup();
    expect(() => publicStatus(state, store, token, NOW)).toThrow(NOT_SHARED);
  });

  it("gives each service 90 days ending on today's Beijing day, with the warning and error days of its index", () => {
    const days = serviceDays(0, NOW);
    expect(days).toHaveLength(90);
    expect(days[89].day).toBe(Math.floor((NOW + 8 * 3600) / 86_400));
    expect(days[13]).toMatchObject({ ok: 288, warn: 3, down: 0 });
    expect(days[84]).toMatchObject({ down: 2 });
    expect(serviceDays(1, NOW)[6]).toMatchObject({ warn: 3 });
  });

  it("never gives a link or an id again after a reload: the counter continues from the stored boards", () => {
    const store = memoryStore();
    const first = testBackend().state;
    writeShares(first, store, { op: "rotate", id: "sample" });
    writeShares(first, store, { op: "save", board: { id: "", title: "第二块", projectId: "prj_docs", enabled: true } });
    const before = readShares(first, store);
    // a new page load: a fresh counter over the same storage
    const second = testBackend().state;
    writeShares(second, store, { op: "save", board: { id: "", title: "第三块", projectId: "prj_docs", enabled: true } });
    writeShares(second, store, { op: "rotate", id: "sample" });
    const after = readShares(second, store);
    const used = [...before, ...after].flatMap((s) => [s.id, s.path]);
    const paths = [...before.map((s) => s.path), after[0].path, after[2].path];
    expect(new Set(paths).size).toBe(4);
    const ids = [...before.map((s) => s.id), after[2].id];
    expect(new Set(ids).size).toBe(3);
    // and no later record of that load takes one either
    expect(used).not.toContain(second.nextId());
  });

  it("answers the list and a board's public view through the list path too", async () => {
    const backend = testBackend();
    expect(((await backend.send("POST", "/api/shared-boards", { op: "list" })) as DemoShare[]).map((s) => s.id)).toEqual(["sample"]);
    expect(await backend.send("POST", "/api/shared-boards", { op: "read", token: "demo_sample" })).toMatchObject({ tasks: true });
    await expect(backend.send("POST", "/api/shared-boards", { op: "read", token: "demo_nope" })).rejects.toThrow(NOT_SHARED);
  });
});
