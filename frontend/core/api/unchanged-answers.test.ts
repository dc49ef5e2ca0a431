import { describe, expect, it } from "vitest";
import { sameBytes } from "./unchanged-answers";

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
