import { QueryClient } from "@tanstack/react-query";
import { describe, expect, it } from "vitest";
import { collectEntries, readRecent, recentFirst, withRecent, type PaletteContext, type PaletteEntry, type PaletteSource } from "./registry";

const ctx: PaletteContext = { client: new QueryClient(), connectionId: "c1", navigate: () => undefined };
const entry = (id: string, label = id): PaletteEntry => ({ id, label, group: "g" });

describe("palette registry", () => {
  it("collects every source's entries in order, leaving out a source that throws, repeated ids and empty labels", () => {
    const sources: PaletteSource[] = [
      { id: "a", entries: () => [entry("1"), entry("2")] },
      {
        id: "bad",
        entries: () => {
          throw new TypeError("answer.projects is not iterable");
        },
      },
      { id: "b", entries: () => [entry("2", "again"), entry("3", ""), entry("4")] },
    ];
    expect(collectEntries(ctx, sources).map((e) => e.id)).toEqual(["1", "2", "4"]);
  });

  it.each<[string, string | null, string[]]>([
    ["nothing stored", null, []],
    ["a list", '["a","b"]', ["a", "b"]],
    ["not JSON", "{", []],
    ["not a list", '{"a":1}', []],
    ["other values left out, at most five", '["a",1,null,"b","c","d","e","f"]', ["a", "b", "c", "d", "e"]],
  ])("reads the recent list: %s", (_name, raw, list) => {
    expect(readRecent(raw)).toEqual(list);
  });

  it("puts a choice first, once, keeping five", () => {
    expect(withRecent(["a", "b", "c", "d", "e"], "c")).toEqual(["c", "a", "b", "d", "e"]);
    expect(withRecent(["a", "b", "c", "d", "e"], "x")).toEqual(["x", "a", "b", "c", "d"]);
  });

  it("shows the recent entries first when nothing is typed, skipping those gone", () => {
    const list = ["p1", "p2", "p3", "p4"].map((id) => entry(id));
    expect(recentFirst(list, ["p3", "gone", "p1"]).map((e) => e.id)).toEqual(["p3", "p1", "p2", "p4"]);
  });
});
