import { describe, expect, it } from "vitest";
import { testBackend } from "../test-backend";
import type { DemoItem, DemoSession } from "./session-types";
import { readSession } from "./sessions";

type Summary = { id: string; projectId: string; title: string; items: number; turns: number };
type Detail = { session: { id: string; title: string; items: { id: string }[] }; busy: boolean; hasMore: boolean };

const list = async (backend: ReturnType<typeof testBackend>, query: string) => (await backend.get("/api/agent/sessions?" + query)) as Summary[];

describe("the demo's session list", () => {
  it("starts with five samples, three global and two of the first project, newest first", async () => {
    const backend = testBackend();
    const global = await list(backend, "project=&limit=12");
    expect(global.map((s) => s.id)).toEqual(["sample-0", "sample-1", "sample-2"]);
    expect(global[0]).toMatchObject({ items: 5, turns: 1 });
    expect(global[1]).toMatchObject({ items: 2, turns: 1 });
    expect((await list(backend, "project=prj_skills")).map((s) => s.id)).toEqual(["sample-3", "sample-4"]);
    expect(await list(backend, "all=1")).toHaveLength(5);
  });

  it.each([
    ["a search in any case", "all=1&q=" + encodeURIComponent("通知"), ["sample-2"]],
    ["a page after a session", "project=&before=sample-0", ["sample-1", "sample-2"]],
    ["a limit", "project=&limit=2", ["sample-0", "sample-1"]],
    ["an unknown before", "project=&before=nope", []],
  ])("%s", async (_, query, ids) => {
    expect((await list(testBackend(), query)).map((s) => s.id)).toEqual(ids);
  });

  it("creates, titles, renames and deletes a session; an unknown one is refused", async () => {
    const backend = testBackend();
    const { id } = (await backend.send("POST", "/api/agent/sessions", { projectId: "prj_docs" })) as { id: string };
    expect(id).toMatch(/^ses_demo_itm_demo_\d+$/);
    await backend.send("POST", `/api/agent/sessions/${id}/prompt`, { text: "  " + "看".repeat(39) + "😀😀 以及更多" });
    let [entry] = await list(backend, "project=prj_docs");
    expect(entry).toMatchObject({ id, title: "看".repeat(39) + "😀", turns: 1 });
    await backend.send("PATCH", `/api/agent/sessions/${id}`, { title: "  文档站巡检 " });
    [entry] = await list(backend, "project=prj_docs");
    expect(entry.title).toBe("文档站巡检");
    // a renamed session keeps its title through the next prompt
    await backend.send("POST", `/api/agent/sessions/${id}/prompt`, { text: "继续" });
    expect(((await backend.get(`/api/agent/sessions/${id}?turns=6`)) as Detail).session.title).toBe("文档站巡检");
    await backend.send("DELETE", `/api/agent/sessions/${id}`);
    expect(await list(backend, "project=prj_docs")).toEqual([]);
    await expect(backend.get(`/api/agent/sessions/${id}?turns=6`)).rejects.toThrow("会话不存在");
    await expect(backend.send("POST", "/api/agent/sessions/nope/prompt", { text: "x" })).rejects.toThrow("会话不存在");
  });
});

describe("reading a session by turns", () => {
  // Eight turns of a user item and its answer: u0 a0 u1 a1 … u7 a7.
  const session = (busy = false): DemoSession => {
    const items: DemoItem[] = [];
    for (let n = 0; n < 8; n++) {
      items.push({ id: `u${n}`, role: "user", text: "q", at: "" }, { id: `a${n}`, role: "assistant", text: "a", at: "" });
    }
    return { id: "s", projectId: "", title: "", busy, createdAt: "", updatedAt: "", items, runs: new Set() };
  };
  const ids = (answer: ReturnType<typeof readSession>) => answer.session.items.map((i) => i.id);

  it.each([
    ["the last six turns", {}, false, ["u2", "a2", "u3", "a3", "u4", "a4", "u5", "a5", "u6", "a6", "u7", "a7"], true],
    ["one more while busy", { turns: "6" }, true, ["u1", "a1", "u2", "a2", "u3", "a3", "u4", "a4", "u5", "a5", "u6", "a6", "u7", "a7"], true],
    ["two turns before an item", { turns: "2", before: "u3" }, false, ["u1", "a1", "u2", "a2"], true],
    ["no extra turn before an item while busy", { turns: "2", before: "u3" }, true, ["u1", "a1", "u2", "a2"], true],
    ["all that is left", { turns: "6", before: "u2" }, false, ["u0", "a0", "u1", "a1"], false],
    ["the last items by limit", { limit: "3" }, false, ["a6", "u7", "a7"], true],
  ])("%s", (_, query, busy, expected, hasMore) => {
    const answer = readSession(session(busy), query as Record<string, string>);
    expect(ids(answer)).toEqual(expected);
    expect(answer.hasMore).toBe(hasMore);
    expect(answer.busy).toBe(busy);
    expect(Object.keys(answer.session)).not.toContain("runs");
  });

  it("refuses an item no longer held", () => {
    expect(() => readSession(session(), { before: "gone" })).toThrow("更早的记录已不在保留范围内");
  });
});
