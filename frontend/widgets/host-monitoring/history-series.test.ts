import { describe, expect, it } from "vitest";
import { drawnSeries, outboundKey, pickChoice, seriesChoices } from "./history-series";
import { cleanPoints } from "./points";

describe("series choices", () => {
  it.each<[unknown, string[], string[]]>([
    ["server", ["内存", "CPU", "总存储", "网络"], ["mem_used_mb", "cpu_pct", "disk_pct", "net_rx_kbps"]],
    ["docker", ["内存", "CPU", "累计流量"], ["mem_mb", "cpu_pct", "net_rx_mb_total"]],
    [undefined, ["内存", "CPU", "累计流量"], ["mem_mb", "cpu_pct", "net_rx_mb_total"]],
  ])("%s", (type, labels, keys) => {
    const choices = seriesChoices(type);
    expect(choices.map((c) => c.label)).toEqual(labels);
    expect(choices.map((c) => c.key)).toEqual(keys);
  });

  it("falls back to the first choice when the chosen one is not offered", () => {
    expect(pickChoice(seriesChoices("docker"), "disk").id).toBe("memory");
    expect(pickChoice(seriesChoices("server"), "disk").id).toBe("disk");
  });
});

describe("network pair", () => {
  it.each([
    ["net_rx_kbps", "net_tx_kbps"],
    ["net_rx_mb_total", "net_tx_mb_total"],
    ["srv.net_rx_kbps", "srv.net_tx_kbps"],
  ])("%s → %s", (rx, tx) => {
    expect(outboundKey(rx)).toBe(tx);
  });

  it("draws 入站 and 出站 for the network, one labelled series otherwise", () => {
    const series = { net_rx_kbps: [{ t: 1, v: 5 }], net_tx_kbps: [{ t: 1, v: 9 }], cpu_pct: [{ t: 1, v: 12 }] };
    const host = seriesChoices("server");
    expect(drawnSeries(pickChoice(host, "net"), series).map((s) => [s.label, s.color, s.points[0]?.v])).toEqual([
      ["入站", "var(--s6)", 5],
      ["出站", "var(--s4)", 9],
    ]);
    expect(drawnSeries(pickChoice(host, "cpu"), series).map((s) => [s.label, s.color, s.points.length])).toEqual([["CPU", "var(--s1)", 1]]);
    // absent keys and a series map that is not one draw no points
    expect(drawnSeries(pickChoice(host, "memory"), series)[0].points).toEqual([]);
    expect(drawnSeries(pickChoice(host, "cpu"), "oops")[0].points).toEqual([]);
  });
});

describe("cleanPoints", () => {
  it.each<[string, unknown, [number, number][]]>([
    [
      "kept as they are",
      [
        { t: 1, v: 1 },
        { t: 2, v: 2 },
      ],
      [
        [1, 1],
        [2, 2],
      ],
    ],
    [
      "sorted by time",
      [
        { t: 3, v: 3 },
        { t: 1, v: 1 },
        { t: 2, v: 2 },
      ],
      [
        [1, 1],
        [2, 2],
        [3, 3],
      ],
    ],
    [
      "a repeated time keeps the later entry",
      [
        { t: 1, v: 1 },
        { t: 2, v: 2 },
        { t: 2, v: 5 },
      ],
      [
        [1, 1],
        [2, 5],
      ],
    ],
    [
      "a repeat after sorting too",
      [
        { t: 2, v: 2 },
        { t: 1, v: 1 },
        { t: 2, v: 7 },
      ],
      [
        [1, 1],
        [2, 7],
      ],
    ],
    ["unusable points dropped", [null, { t: "1", v: 1 }, { t: 2, v: Number.NaN }, { t: 3 }, 4, { t: 5, v: 5 }], [[5, 5]]],
    ["not a list", { t: 1, v: 1 }, []],
  ])("%s", (_name, points, expected) => {
    expect(cleanPoints(points).map((p) => [p.t, p.v])).toEqual(expected);
  });
});
