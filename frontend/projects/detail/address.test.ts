import { describe, expect, it } from "vitest";
import { rangeSearch, tabAddress, tabOf } from "./address";

describe("tab addresses", () => {
  it.each([
    // the board is the bare project address, keeping the range
    ["p1", "board", "?range=7d", "/projects/p1?range=7d"],
    ["p1", "alerts", "?range=7d", "/projects/p1/alerts?range=7d"],
    ["p1", "agent", "", "/projects/p1/agent"],
    // other query keys stay too
    ["p1", "tasks", "?range=3d&x=1", "/projects/p1/tasks?range=3d&x=1"],
    // an id that would leave its path segment is encoded
    ["a/../b?c", "memory", "", "/projects/a%2F..%2Fb%3Fc/memory"],
  ])("%s on %s with %j goes to %s", (id, tab, search, address) => {
    expect(tabAddress(id, tab, search)).toBe(address);
  });

  it.each([
    [undefined, "board"],
    ["", "board"],
    ["alerts", "alerts"],
    // an unknown tab stays itself: the page shows no content for it
    ["nope", "nope"],
  ])("route tab %j is %s", (param, tab) => {
    expect(tabOf(param)).toBe(tab);
  });
});

describe("range on the address", () => {
  it.each([
    // 24 h is the default and leaves the key out
    ["?range=7d", "24h", ""],
    ["", "24h", ""],
    ["?range=7d&x=1", "24h", "?x=1"],
    ["", "7d", "?range=7d"],
    ["?range=1h", "30d", "?range=30d"],
    ["?x=1", "6h", "?x=1&range=6h"],
  ] as const)("%j choosing %s gives %j", (search, range, next) => {
    expect(rangeSearch(search, range)).toBe(next);
  });
});
