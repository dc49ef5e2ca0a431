import { describe, expect, it } from "vitest";
import { pieces, titleFrom } from "./text-pieces";

describe("cutting texts by characters", () => {
  it.each([
    ["short", "  查看服务器负载  ", "查看服务器负载"],
    ["forty characters kept", "一".repeat(45), "一".repeat(40)],
    ["a surrogate pair at the cut stays whole", "a".repeat(39) + "😀😀", "a".repeat(39) + "😀"],
    ["a joined family counts as one", "b".repeat(39) + "👨‍👩‍👧" + "c", "b".repeat(39) + "👨‍👩‍👧"],
    ["a flag stays whole", "c".repeat(39) + "🇨🇳🇨🇳", "c".repeat(39) + "🇨🇳"],
  ])("a title: %s", (_, prompt, title) => {
    expect(titleFrom(prompt)).toBe(title);
  });

  it("streams pieces of up to six characters whose offsets rebuild the text", () => {
    const text = "容器😀扫描👨‍👩‍👧完成，共 7 个🇨🇳";
    const parts = pieces(text);
    expect(parts.every((p) => [...new Intl.Segmenter().segment(p.text)].length <= 6)).toBe(true);
    let rebuilt = "";
    for (const p of parts) {
      expect(p.offset).toBe(rebuilt.length);
      rebuilt += p.text;
      // no piece starts with the low half of a pair or with a joiner
      expect(p.text.charCodeAt(0) >= 0xdc00 && p.text.charCodeAt(0) <= 0xdfff).toBe(false);
      expect(p.text.startsWith("\u200d")).toBe(false);
    }
    expect(rebuilt).toBe(text);
    expect(pieces("")).toEqual([]);
  });
});
