import { describe, expect, it } from "vitest";
import { dialTicks, shownStatuses } from "./dial";
import type { DialStatus } from "./read-overview";

const runs = (ticks: DialStatus[]) => {
  const out: [DialStatus, number][] = [];
  for (const t of ticks) {
    if (out.length && out[out.length - 1][0] === t) out[out.length - 1][1] += 1;
    else out.push([t, 1]);
  }
  return out;
};

describe("dialTicks", () => {
  it.each<[string, DialStatus[], [DialStatus, number][]]>([
    [
      "three projects take 20 ticks each, in row order",
      ["down", "ok", "warn"],
      [
        ["down", 20],
        ["ok", 20],
        ["warn", 20],
      ],
    ],
    ["one project fills the ring", ["unknown"], [["unknown", 60]]],
    [
      "seven projects: tick k shows project floor(7k / 60)",
      ["ok", "warn", "ok", "ok", "ok", "ok", "down"],
      [
        ["ok", 9],
        ["warn", 9],
        ["ok", 34],
        ["down", 8],
      ],
    ],
    [
      "sixty projects one tick each",
      Array.from({ length: 60 }, (_, i) => (i === 59 ? "down" : "ok")),
      [
        ["ok", 59],
        ["down", 1],
      ],
    ],
  ])("%s", (_, statuses, expected) => {
    const ticks = dialTicks(statuses);
    expect(ticks).toHaveLength(60);
    expect(runs(ticks)).toEqual(expected);
  });

  it("has no statuses without projects (the ring is drawn in the line colour)", () => {
    expect(dialTicks([])).toEqual([]);
  });

  it("keeps a tick for every project that is not ok among more than 60", () => {
    // 120 projects, abnormal ones at odd places floor(k × 120 / 60) = 2k would never reach.
    const statuses: DialStatus[] = Array.from({ length: 120 }, (_, i) => (i % 40 === 1 ? "down" : i === 77 ? "warn" : "ok"));
    const ticks = dialTicks(statuses);
    expect(ticks).toHaveLength(60);
    expect(ticks.filter((t) => t === "down")).toHaveLength(3);
    expect(ticks.filter((t) => t === "warn")).toHaveLength(1);
    // still in server order: down (1), down (41), warn (77), down (81)
    expect(ticks.filter((t) => t !== "ok")).toEqual(["down", "down", "warn", "down"]);
  });

  it("with more than 60 abnormal projects fills every tick with them", () => {
    const statuses: DialStatus[] = Array.from({ length: 200 }, (_, i) => (i < 100 ? "ok" : "down"));
    expect(new Set(dialTicks(statuses))).toEqual(new Set(["down"]));
  });
});

describe("shownStatuses", () => {
  it.each<[string, DialStatus[], number | undefined, DialStatus[]]>([
    ["no unknown project", ["ok", "down"], undefined, ["ok", "warn", "down"]],
    ["an unknown project", ["ok", "unknown"], undefined, ["ok", "warn", "down", "unknown"]],
    ["an unknown count", ["ok"], 2, ["ok", "warn", "down", "unknown"]],
    ["a zero unknown count", ["ok"], 0, ["ok", "warn", "down"]],
  ])("%s", (_, statuses, count, shown) => {
    expect(shownStatuses(statuses, count)).toEqual(shown);
  });
});
