/** A week of one-minute samples. */
export const POINTS = 7 * 24 * 60;
const STEP = 60;
const START = 1_772_812_800;

export type Points = { t: number; v: number }[];

/** The history answer's parts the charts read, and the same readings as rows for Recharts. */
export interface History {
  type: string;
  series: Record<string, Points>;
  lastValues: Record<string, number>;
  /** Rows { t, v } per chart, and { t, rx, tx } for the network. */
  rows: Record<string, Record<string, number>[]>;
}

/** A small deterministic generator, so every run draws the same shapes. */
function lcg(seed: number) {
  let s = seed >>> 0;
  return () => {
    s = (s * 1664525 + 1013904223) >>> 0;
    return s / 2 ** 32;
  };
}

function walk(seed: number, level: number, swing: number, floor: number): Points {
  const rand = lcg(seed);
  let v = level;
  return Array.from({ length: POINTS }, (_, i) => {
    v = Math.max(floor, v + (rand() - 0.5) * swing + (level - v) * 0.01);
    return { t: START + i * STEP, v: Math.round(v * 10) / 10 };
  });
}

export function makeHistory(seed: number): History {
  const series: Record<string, Points> = {
    mem_used_mb: walk(seed, 5600, 60, 0),
    cpu_pct: walk(seed + 1, 38, 6, 0),
    disk_pct: walk(seed + 2, 63, 0.2, 0),
    net_rx_kbps: walk(seed + 3, 2000, 300, 50),
    net_tx_kbps: walk(seed + 4, 5200, 600, 100),
  };
  const lastValues = Object.fromEntries(Object.entries(series).map(([k, p]) => [k, p[p.length - 1].v]));
  const single = (key: string) => series[key].map((p) => ({ t: p.t, v: p.v }));
  const rows = {
    memory: single("mem_used_mb"),
    cpu: single("cpu_pct"),
    disk: single("disk_pct"),
    net: series.net_rx_kbps.map((p, i) => ({ t: p.t, rx: p.v, tx: series.net_tx_kbps[i].v })),
  };
  return { type: "server", series, lastValues, rows };
}
