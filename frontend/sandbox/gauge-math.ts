// The half-circle gauge's numbers: fill, state and the limit tick positions.

export type GaugeState = "down" | "warn" | "ok";

export const GAUGE_WORDS: Record<GaugeState, string> = { down: "已超过危险线", warn: "接近上限", ok: "健康" };

const finite = (v: unknown): v is number => typeof v === "number" && Number.isFinite(v);

export interface GaugeInput {
  value?: unknown;
  max?: unknown;
  warn?: unknown;
  crit?: unknown;
}

export function gaugeFigures(input: GaugeInput) {
  const max = finite(input.max) && input.max !== 0 ? input.max : 100;
  const warn = finite(input.warn) ? input.warn : 80;
  const crit = finite(input.crit) ? input.crit : 90;
  const v = finite(input.value) ? input.value : 0;
  const fraction = Math.min(1, Math.max(0, v / max));
  const state: GaugeState = v >= crit ? "down" : v >= warn ? "warn" : "ok";
  /** A limit's tick from radius 38 to 54 around the centre (60, 62). */
  const tick = (limit: number) => {
    const a = Math.PI * (1 - Math.min(1, limit / max));
    const at = (r: number) => [60 + r * Math.cos(a), 62 - r * Math.sin(a)].map((n) => Math.round(n * 100) / 100);
    const [x1, y1] = at(38);
    const [x2, y2] = at(54);
    return { x1, y1, x2, y2 };
  };
  return { max, fraction, state, ticks: [tick(warn), tick(crit)] };
}
