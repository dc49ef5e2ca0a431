import { formatNumber } from "../../core/format";
import { finite } from "./read";

// The half-circle gauge's arithmetic: what it shows, how full it is, its colour and its words.

export type GaugeTone = "ok" | "warn" | "down" | "missing";

export interface GaugeInput {
  /** The reading; anything but a finite number reads as missing. */
  value?: unknown;
  /** Scale end; default 100, and 0, a negative or an unusable maximum also count as 100. */
  max?: unknown;
  /** Warning limit, default 80; reached at or above it. */
  warn?: unknown;
  /** Danger limit, default 90; reached at or above it. */
  crit?: unknown;
  /** Fixed number of decimals of the shown value; else the compact number form. */
  decimals?: unknown;
}

export interface GaugeState {
  /** The formatted value, "—" when missing. */
  text: string;
  /** 0..1 of the arc that is filled. */
  fraction: number;
  tone: GaugeTone;
  words: string;
  max: number;
  /** Tick angles (radians, π at the left end, 0 at the right) of the warning and danger limits. */
  ticks: [warn: number, crit: number];
}

export const GAUGE_WORDS: Readonly<Record<GaugeTone, string>> = {
  down: "已超过危险线",
  warn: "接近上限",
  ok: "健康",
  // A reading that never came says nothing about health.
  missing: "暂无数据",
};

export const GAUGE_COLORS: Readonly<Record<GaugeTone, string>> = {
  down: "var(--down)",
  warn: "var(--warn)",
  ok: "var(--ok)",
  missing: "var(--unknown)",
};

const clamp01 = (x: number) => Math.min(1, Math.max(0, x));

export function gaugeState(input: GaugeInput): GaugeState {
  const given = finite(input.max);
  const max = given !== undefined && given > 0 ? given : 100;
  const warn = finite(input.warn) ?? 80;
  const crit = finite(input.crit) ?? 90;
  const value = finite(input.value);
  const tone: GaugeTone = value === undefined ? "missing" : value >= crit ? "down" : value >= warn ? "warn" : "ok";
  const tick = (limit: number) => Math.PI * (1 - clamp01(limit / max));
  return {
    text: formatNumber(value, finite(input.decimals)),
    fraction: clamp01((value ?? 0) / max),
    tone,
    words: GAUGE_WORDS[tone],
    max,
    ticks: [tick(warn), tick(crit)],
  };
}

/** The gauge's drawing: a 120 × 70 box, the arc's centre and radius. */
export const GAUGE_BOX = { width: 120, height: 70, cx: 60, cy: 62, r: 46 } as const;

/** The point at `angle` on a circle of radius `r` around the gauge's centre, rounded to 0.01. */
export function gaugePoint(angle: number, r: number): [number, number] {
  const round = (n: number) => Math.round(n * 100) / 100;
  return [round(GAUGE_BOX.cx + r * Math.cos(angle)), round(GAUGE_BOX.cy - r * Math.sin(angle))];
}
