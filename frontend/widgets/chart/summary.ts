import type { UsedSeries } from "./prepare-series";
import { readoutText, type ValueText } from "./readout";
import type { Scale } from "./scale";
import { shortDateTime } from "../../core/format/time";

interface ValueOptions {
  formatValue?: (v: number) => string;
  decimals?: number;
  unit?: string;
}

const join = (v: ValueText) => (v.unit ? `${v.value} ${v.unit}` : v.value);

/** What a screen reader hears for the chart: each series with its latest value, and the range. */
export function chartSummary(used: readonly UsedSeries[], scale: Scale, opts: ValueOptions): string {
  const latest = used.map((s) => `${s.label} 最新 ${join(readoutText(s.points[s.points.length - 1], opts))}`);
  const range = scale.t1 > scale.t0 ? `${shortDateTime(scale.t0)} 至 ${shortDateTime(scale.t1)}` : shortDateTime(scale.t0);
  return `趋势图：${latest.join("；")}。时间 ${range}。可用左右方向键逐点查看`;
}

/** The read-out as one sentence, announced when the user steps through points with the keys. */
export function readoutSentence(heading: string, used: readonly UsedSeries[], values: readonly ValueText[]): string {
  return [heading, ...used.map((s, i) => `${s.label} ${join(values[i])}`)].join("，");
}
