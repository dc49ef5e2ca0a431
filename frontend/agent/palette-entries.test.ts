import { describe, expect, it } from "vitest";
import { sessionEntries } from "./palette-entries";

describe("Agent sessions in the palette", () => {
  it("lists sessions by title, names untitled ones, leaves out those without an id, and remembers the choice for the global scope", () => {
    const stored = new Map<string, string>();
    const entries = sessionEntries(
      { sessions: [{ id: "s1", title: "磁盘排查" }, { id: "s2", title: "  " }, { id: "", title: "x" }, { title: "无 id" }, null] },
      "c0nn",
      { setItem: (k: string, v: string) => void stored.set(k, v) },
    );
    expect(entries.map((e) => [e.label, e.to])).toEqual([
      ["磁盘排查", "/agent"],
      ["未命名会话", "/agent"],
    ]);
    entries[0].run!();
    expect([...stored]).toEqual([["tv.chat.c0nn.", "s1"]]);
  });

  it.each([undefined, null, { sessions: "x" }, []])("reads nothing from %j", (answer) => {
    expect(sessionEntries(answer, "c", null)).toEqual([]);
  });
});
