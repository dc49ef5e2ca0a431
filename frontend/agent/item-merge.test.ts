import { describe, expect, it } from "vitest";
import { applyEvents, type QueuedEvent } from "./item-merge";
import { readSessionEvent } from "./stream-events";
import type { ConversationItem } from "./types";

const reply = (text: string, extra: Partial<ConversationItem> = {}): ConversationItem => ({ id: "r", role: "assistant", text, ...extra });
const delta = (text: string, offset?: number): QueuedEvent => ({ type: "delta", id: "r", text, ...(offset === undefined ? {} : { offset }) });

/** Reads raw event data the way the stream delivers it, so unreadable offsets take the real path. */
const raw = (data: Record<string, unknown>): QueuedEvent[] => {
  const read = readSessionEvent({ type: "delta", data: { id: "r", ...data } });
  return read.counted && read.event && read.event.type !== "status" ? [read.event] : [];
};

describe("delta merge", () => {
  it.each<[string, string, QueuedEvent[], string, boolean]>([
    // name, text held, events, text after, gap
    ["appends without an offset", "你好", [delta("，世界")], "你好，世界", false],
    ["appends at the end offset", "abc", [delta("de", 3)], "abcde", false],
    ["a repeat inside the text is dropped", "abcdef", [delta("cd", 2)], "abcdef", false],
    ["a repeat reaching exactly the end is dropped", "abcdef", [delta("ef", 4)], "abcdef", false],
    ["an offset inside replaces what follows", "abcdef", [delta("XYZW", 3)], "abcXYZW", false],
    ["an offset beyond the text is a gap, nothing glued on", "abc", [delta("xyz", 5)], "abc", true],
    ["out of order: the later piece first is a gap, the earlier one still lands", "ab", [delta("ef", 4), delta("cd", 2)], "abcd", true],
    ["in order within one batch", "", [delta("ab", 0), delta("cd", 2), delta("ef", 4)], "abcdef", false],
    ["a repeated batch changes nothing", "abcd", [delta("ab", 0), delta("cd", 2)], "abcd", false],
    ["an emoji across two deltas (its halves split) joins whole", "看", [delta("看\uD83D", 0), delta("\uDE00!", 2)], "看😀!", false],
    ["an offset between the halves of a pair replaces the pair whole", "a😀b", [delta("XYZ", 2)], "aXYZ", false],
    ["offsets count UTF-16 units: after an emoji", "😀", [delta("x", 2)], "😀x", false],
    // the first and the last characters written as a pair, and halves that stand alone
    ["between the halves of U+10000 the pair is replaced whole", "a\uD800\uDC00b", [delta("XYZ", 2)], "aXYZ", false],
    ["between the halves of U+10FFFF the pair is replaced whole", "a\uDBFF\uDFFFb", [delta("XYZ", 2)], "aXYZ", false],
    ["a lone low half after a letter is cut where the offset says", "a\uDE00b", [delta("XYZ", 1)], "aXYZ", false],
    ["a lone high half before a full-width mark is cut where the offset says", "a\uD83D，b", [delta("XYZ", 2)], "a\uD83DXYZ", false],
    ["a lone low half after a full-width mark is cut where the offset says", "，\uDE00b", [delta("XYZ", 1)], "，XYZ", false],
    ["an empty delta at the end is a repeat", "abc", [delta("")], "abc", false],
  ])("%s", (_name, held, events, after, gap) => {
    const items = [reply(held)];
    const result = applyEvents(items, events);
    expect(result.items[0].text).toBe(after);
    expect(result.gap).toBe(gap);
    // A batch that adds nothing leaves the finished item as it was: not streaming again, not a new object.
    if (after === held) expect(result.items[0]).toBe(items[0]);
  });

  it.each<[string, Record<string, unknown>]>([
    ["a negative offset", { text: "x", offset: -1 }],
    ["a fractional offset", { text: "x", offset: 1.5 }],
    ["a text offset", { text: "x", offset: "1" }],
    ["a text that is not text", { text: 42 }],
  ])("%s makes the delta unreadable: nothing changes", (_name, data) => {
    const items = [reply("abc")];
    const result = applyEvents(items, raw(data));
    expect(result.items[0]).toBe(items[0]);
  });

  it("an empty batch changes nothing and reports no gap", () => {
    const items = [reply("abc")];
    expect(applyEvents(items, [])).toEqual({ items, gap: false });
    expect(applyEvents(items, []).items).toBe(items);
  });

  it("a null offset counts as absent", () => {
    expect(applyEvents([reply("ab")], raw({ text: "c", offset: null })).items[0].text).toBe("abc");
  });

  it("a delta for an unknown id creates a streaming item of its role, with its time", () => {
    const { items } = applyEvents([], [{ type: "delta", id: "t1", text: "想一想", role: "thinking", at: "2026-01-01T00:00:00Z" }]);
    expect(items).toEqual([{ id: "t1", role: "thinking", text: "想一想", at: "2026-01-01T00:00:00Z", streaming: true }]);
    expect(applyEvents([], [{ type: "delta", id: "x", text: "a" }]).items[0].role).toBe("assistant");
  });

  it("a whole item replaces the streamed one and clears the mark; later events of the batch find new items", () => {
    const { items } = applyEvents(
      [],
      [
        delta("半"),
        { type: "item", item: reply("全文") },
        { type: "item", item: { id: "n", role: "notice", text: "x" } },
        { type: "delta", id: "n", text: "y" },
      ],
    );
    expect(items.map((i) => [i.id, i.text, i.streaming ?? false])).toEqual([
      ["r", "全文", false],
      ["n", "xy", true],
    ]);
  });

  it("replaces only the items it changes", () => {
    const before = [reply("a"), { id: "u", role: "user", text: "q" }];
    const { items } = applyEvents(before, [delta("b")]);
    expect(items).not.toBe(before);
    expect(items[1]).toBe(before[1]);
    expect(items[0]).not.toBe(before[0]);
  });
});

it("finds an old item far from the end, and every item after it", () => {
  const items = Array.from({ length: 50 }, (_, i) => reply("t" + i, { id: "i" + i }));
  const { items: out } = applyEvents(items, [
    { type: "delta", id: "i49", text: "!" },
    { type: "delta", id: "i0", text: "?" },
    { type: "delta", id: "i25", text: "#" },
  ]);
  expect([out[0].text, out[25].text, out[49].text, out.length]).toEqual(["t0?", "t25#", "t49!", 50]);
});

describe("tool progress", () => {
  const tool = (status: string): ConversationItem => ({
    id: "t",
    role: "tool",
    text: "",
    tool: { callId: "c", name: "bash", result: "", status, isError: false },
  });
  it.each<[string, ConversationItem[], string]>([
    ["replaces the result of a running tool", [tool("running")], "第 2 行"],
    ["leaves a finished tool alone", [tool("done")], ""],
    ["leaves an item without a tool alone", [reply("x", { id: "t" })], ""],
  ])("%s", (_name, items, result) => {
    const out = applyEvents(items, [
      { type: "tool_progress", id: "t", text: "第 1 行" },
      { type: "tool_progress", id: "t", text: "第 2 行" },
    ]).items;
    expect(out[0].tool?.result ?? "").toBe(result);
  });

  it("never creates an item", () => {
    expect(applyEvents([], [{ type: "tool_progress", id: "nope", text: "x" }]).items).toEqual([]);
  });
});

describe("reading stream messages", () => {
  it.each<[string, unknown, boolean, string | null]>([
    ["not an object", 42, false, null],
    ["no type", { data: {} }, false, null],
    ["data null", { type: "item", data: null }, true, null],
    ["data a list", { type: "delta", data: [1] }, true, null],
    ["data a text", { type: "status", data: "busy" }, true, null],
    ["an item without id", { type: "item", data: { role: "user" } }, true, null],
    ["a status without a boolean", { type: "status", data: { busy: "yes" } }, true, null],
    ["an unknown type", { type: "ping", data: {} }, true, null],
    ["a status", { type: "status", data: { busy: true } }, true, "status"],
    ["an item", { type: "item", data: { id: "a", role: "user", text: "q" } }, true, "item"],
  ])("%s", (_name, message, counted, type) => {
    const read = readSessionEvent(message);
    expect(read.counted).toBe(counted);
    expect(read.counted ? (read.event?.type ?? null) : null).toBe(type);
  });
});
