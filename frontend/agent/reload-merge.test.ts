import { describe, expect, it } from "vitest";
import { fillGap, mergeReload } from "./reload-merge";
import type { ConversationItem } from "./types";

const it_ = (id: string, text = id, extra: Partial<ConversationItem> = {}): ConversationItem => ({ id, role: "assistant", text, ...extra });
const ids = (items: ConversationItem[]) => items.map((i) => i.id + (i.text !== i.id ? "=" + i.text : ""));

describe("reload merge", () => {
  it.each<[string, ConversationItem[], ConversationItem[], boolean, string[], string | null]>([
    // name, current, server, events arrived, result, gap before
    ["nothing shown: the server's items", [], [it_("a"), it_("b")], true, ["a", "b"], null],
    ["no events: the server's copy wins", [it_("a", "old")], [it_("a", "new")], false, ["a=new"], null],
    ["events arrived: the live copy wins", [it_("a", "live")], [it_("a", "srv")], true, ["a=live"], null],
    [
      "events arrived: a longer server text replaces a shorter streaming one",
      [it_("a", "ab", { streaming: true })],
      [it_("a", "abcd")],
      true,
      ["a=abcd"],
      null,
    ],
    // A finished live copy is what the stream said last: a longer server text does not replace it.
    ["events arrived: a finished live copy wins over a longer server text", [it_("a", "ab")], [it_("a", "abcd")], true, ["a=ab"], null],
    ["events arrived: a shorter server text leaves the streaming one", [it_("a", "abcd", { streaming: true })], [it_("a", "ab")], true, ["a=abcd"], null],
    [
      "older items before the overlap stay, live ones after it stay behind the server's",
      [it_("x"), it_("a"), it_("live")],
      [it_("a"), it_("b")],
      true,
      ["x", "a", "b", "live"],
      null,
    ],
    ["no overlap with events: server items first, then the live ones", [it_("live")], [it_("a")], true, ["a", "live"], null],
    ["no overlap without events: a gap after the shown items", [it_("old")], [it_("a"), it_("b")], false, ["old", "a", "b"], "a"],
    ["the server has no items: nothing changes, no gap", [it_("old")], [], false, ["old"], null],
  ])("%s", (_name, current, server, arrived, result, gap) => {
    const merged = mergeReload(current, server, arrived);
    expect(ids(merged.items)).toEqual(result);
    expect(merged.gapBefore).toBe(gap);
  });

  it.each<[string, boolean]>([
    ["finished", false],
    ["streaming", true],
  ])("keeps the live object itself (%s) when the server's text is no longer, so its row is not redrawn", (_name, streaming) => {
    const live = it_("a", "x", { streaming });
    expect(mergeReload([live], [it_("a", "x")], true).items[0]).toBe(live);
  });
});

describe("closing a gap", () => {
  const shown = [it_("o1"), it_("o2"), it_("n1"), it_("n2")];
  it.each<[string, ConversationItem[], boolean, string[], boolean]>([
    ["a page that reaches the shown items closes it", [it_("o2"), it_("m1"), it_("m2")], true, ["o1", "o2", "m1", "m2", "n1", "n2"], true],
    ["a page in between leaves it open", [it_("m3"), it_("m4")], true, ["o1", "o2", "m3", "m4", "n1", "n2"], false],
    // Only items shown before the gap close it: a page that also holds the gap's own item does not.
    ["a page holding the gap's own item leaves it open", [it_("m6"), it_("n1")], true, ["o1", "o2", "m6", "n1", "n2"], false],
    ["nothing older closes it", [it_("m5")], false, ["o1", "o2", "m5", "n1", "n2"], true],
    ["an empty page closes it", [], true, ["o1", "o2", "n1", "n2"], true],
  ])("%s", (_name, page, hasMore, result, closed) => {
    const filled = fillGap(shown, "n1", page, hasMore);
    expect(ids(filled.items)).toEqual(result);
    expect(filled.closed).toBe(closed);
  });
});
