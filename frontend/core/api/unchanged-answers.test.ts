import { beforeEach, describe, expect, it } from "vitest";
import { forgetAnswers, markSameSource, reuseUnchanged, sameBytes, sameSource } from "./unchanged-answers";

const bytes = (...values: number[]) => new Uint8Array(values);
// Views that begin one byte into their buffer, so they cannot be read a word at a time.
const offByOne = (...values: number[]) => new Uint8Array([0, ...values]).subarray(1);

describe("byte comparison", () => {
  it.each<[string, Uint8Array, Uint8Array, boolean]>([
    ["equal, whole words and a tail", bytes(1, 2, 3, 4, 5, 6), bytes(1, 2, 3, 4, 5, 6), true],
    ["a difference in a word", bytes(1, 2, 9, 4, 5), bytes(1, 2, 3, 4, 5), false],
    ["a difference in the tail", bytes(1, 2, 3, 4, 5), bytes(1, 2, 3, 4, 6), false],
    ["one longer", bytes(1, 2, 3, 4), bytes(1, 2, 3, 4, 0), false],
    ["both empty", bytes(), bytes(), true],
    ["equal, one not aligned", offByOne(1, 2, 3, 4, 5), bytes(1, 2, 3, 4, 5), true],
    ["different, both not aligned", offByOne(1, 2, 3, 4, 5), offByOne(1, 2, 3, 7, 5), false],
  ])("%s", (_name, a, b, same) => {
    expect(sameBytes(a, b)).toBe(same);
    expect(sameBytes(b, a)).toBe(same);
  });
});

const utf8 = new TextEncoder();
const read = (key: string, text: string) => reuseUnchanged(key, utf8.encode(text), (raw) => JSON.parse(new TextDecoder().decode(raw)));

beforeEach(() => forgetAnswers());

describe("answers of one source", () => {
  it.each<[string, () => [unknown, unknown], boolean]>([
    ["two reads of equal bytes", () => [read("c1 u /a", '{"n":1}'), read("c1 u /b", '{"n":1}')], true],
    ["reads of different bytes", () => [read("c1 u /a", '{"n":1}'), read("c1 u /b", '{"n":2}')], false],
    // Data set by hand or by the demo has no source; it must be compared as usual, never throw.
    ["a read and data from elsewhere", () => [read("c1 u /a", '{"n":1}'), { n: 1 }], false],
    ["data from elsewhere and a read", () => [{ n: 1 }, read("c1 u /a", '{"n":1}')], false],
    [
      "data marked with a read's source and another read of those bytes",
      () => {
        const copy = { n: 1 };
        markSameSource(copy, read("c1 u /a", '{"n":1}'));
        return [copy, read("c1 u /b", '{"n":1}')];
      },
      true,
    ],
  ])("%s", (_name, pair, same) => {
    const [a, b] = pair();
    expect(sameSource(a, b)).toBe(same);
  });
});

describe("the answers kept", () => {
  // A kept answer comes back as the same object; a forgotten one is decoded anew.
  it.each([
    ["the last 16 reads are kept", 15, true],
    ["the oldest of 17 reads is forgotten", 16, false],
  ])("%s", (_name, others, kept) => {
    const first = read("c1 u /first", '{"n":1}');
    for (let i = 0; i < others; i++) read(`c1 u /other${i}`, '{"n":1}');
    expect(read("c1 u /first", '{"n":1}') === first).toBe(kept);
  });

  it("forgets every answer when no connection is named", () => {
    const first = read("c1 u /a", '{"n":1}');
    forgetAnswers();
    expect(read("c1 u /a", '{"n":1}')).not.toBe(first);
  });
});
