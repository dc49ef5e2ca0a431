import type { ChartPoint } from "../chart";
import { cleanPoints } from "./points";
import { readingsOf } from "./readings";

export type SeriesChoiceId = "memory" | "cpu" | "disk" | "net";

/** One choice of the monitor history switch. */
export interface SeriesChoice {
  id: SeriesChoiceId;
  label: string;
  /** Reading key of the (first) drawn series. */
  key: string;
  unit: string;
  color: string;
}

/** A history answer of `type` "server" is a host; any other type is a container. */
export function isHost(type: unknown): boolean {
  return type === "server";
}

/** The series choices of a host (four) or a container (three, without storage). */
export function seriesChoices(type: unknown): SeriesChoice[] {
  const host = isHost(type);
  const choices: SeriesChoice[] = [
    { id: "memory", label: "内存", key: host ? "mem_used_mb" : "mem_mb", unit: "MB", color: "var(--s2)" },
    { id: "cpu", label: "CPU", key: "cpu_pct", unit: "%", color: "var(--s1)" },
    { id: "disk", label: "总存储", key: "disk_pct", unit: "%", color: "var(--s3)" },
    {
      id: "net",
      label: host ? "网络" : "累计流量",
      key: host ? "net_rx_kbps" : "net_rx_mb_total",
      unit: host ? "kbps" : "MB",
      color: "var(--s6)",
    },
  ];
  return host ? choices : choices.filter((c) => c.id !== "disk");
}

/** The chosen entry, or the first when the choice is not offered. */
export function pickChoice(choices: readonly SeriesChoice[], id: string): SeriesChoice {
  return choices.find((c) => c.id === id) ?? choices[0];
}

/** The outbound key of an inbound reading key: `_rx_` becomes `_tx_`. */
export function outboundKey(key: string): string {
  return key.replace("_rx_", "_tx_");
}

/** A series the history chart draws, with the reading key its current value comes from. */
export interface DrawnSeries {
  label: string;
  key: string;
  color: string;
  points: ChartPoint[];
}

/**
 * The series drawn for a choice: the network choice draws "入站" and "出站" (the `_tx_` twin of
 * the key); every other choice one series under its own label. Points come from the answer's
 * `series` map under the key, cleaned for drawing; none when absent.
 */
export function drawnSeries(choice: SeriesChoice, series: unknown): DrawnSeries[] {
  const map = readingsOf(series);
  const pointsOf = (key: string) => cleanPoints(Object.hasOwn(map, key) ? map[key] : undefined);
  if (choice.id === "net") {
    const tx = outboundKey(choice.key);
    return [
      { label: "入站", key: choice.key, color: choice.color, points: pointsOf(choice.key) },
      { label: "出站", key: tx, color: "var(--s4)", points: pointsOf(tx) },
    ];
  }
  return [{ label: choice.label, key: choice.key, color: choice.color, points: pointsOf(choice.key) }];
}
