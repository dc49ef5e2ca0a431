import type { ReactNode } from "react";
import { Sparkline, TimeChart, type ChartPoint, type ChartSeries } from "../../widgets/chart";

/** 2026-03-07 00:00 in UTC+8. The browser tests run in that zone, so labels are fixed. */
export const BASE = Date.UTC(2026, 2, 6, 16, 0) / 1000;
const HOUR = 3600;

/** A smooth, deterministic wave: no randomness, so screenshots compare run to run. */
function wave(n: number, step: number, level: number, swing: number, phase: number): ChartPoint[] {
  return Array.from({ length: n }, (_, i) => ({
    t: BASE + i * step,
    v: Math.round((level + swing * Math.sin(i / 5 + phase) + (swing / 3) * Math.sin(i / 1.7 + phase * 2)) * 10) / 10,
  }));
}

const areas: ChartSeries[] = [
  { label: "CPU", points: wave(49, HOUR / 2, 42, 18, 0) },
  { label: "内存", points: wave(49, HOUR / 2, 61, 8, 1.3) },
  { label: "磁盘", points: wave(49, HOUR / 2, 23, 4, 2.1) },
];

const bars: ChartSeries[] = [
  { label: "官网", kind: "bar", stack: "访问", points: wave(12, HOUR, 320, 120, 0) },
  { label: "应用", kind: "bar", stack: "访问", points: wave(12, HOUR, 180, 90, 1) },
  { label: "退款", kind: "bar", points: wave(12, HOUR, -60, 30, 2) },
  { label: "合计", kind: "line", points: wave(12, HOUR, 500, 160, 0.5) },
];

/** Values 3 and −2 at one time in one stack. */
const signed: ChartSeries[] = [
  { label: "增加", kind: "bar", stack: "s", points: [{ t: BASE, v: 3 }] },
  { label: "减少", kind: "bar", stack: "s", points: [{ t: BASE, v: -2 }] },
];

/** A daily counter sampled at 22:00 and 23:00 on 3/7 and at 02:00 on 3/8 (UTC+8). */
const daily: ChartSeries[] = [
  {
    label: "今日调用",
    counter: "daily",
    points: [
      { t: BASE + 22 * HOUR, v: 410 },
      { t: BASE + 23 * HOUR, v: 480 },
      { t: BASE + 26 * HOUR, v: 35 },
    ],
  },
  {
    label: "在线",
    points: [
      { t: BASE + 22 * HOUR, v: 12 },
      { t: BASE + 23 * HOUR, v: 14 },
      { t: BASE + 24.5 * HOUR, v: 9 },
      { t: BASE + 26 * HOUR, v: 11 },
    ],
  },
];

/** Values between 0.001 and 0.003: ticks 0, 0.0010, …, 0.0040. */
const tiny: ChartSeries[] = [{ label: "错误率", points: Array.from({ length: 24 }, (_, i) => ({ t: BASE + i * HOUR, v: 0.002 + 0.001 * Math.sin(i / 3) })) }];

function Panel({ title, children, width }: { title: string; children: ReactNode; width?: number }) {
  return (
    <section className="panel" data-scene={title} style={width ? { width } : undefined}>
      <h2>{title}</h2>
      {children}
    </section>
  );
}

export const scenes: Record<string, () => ReactNode> = {
  areas: () => (
    <Panel title="areas">
      <TimeChart series={areas} unit="%" decimals={1} />
    </Panel>
  ),
  bars: () => (
    <Panel title="bars">
      <TimeChart series={bars} kind="bar" unit="次" height={220} showAxisUnit />
    </Panel>
  ),
  signed: () => (
    <Panel title="signed">
      <TimeChart series={signed} kind="bar" />
    </Panel>
  ),
  from: () => (
    <Panel title="from">
      <TimeChart series={[{ label: "访问", points: wave(13, HOUR, 40, 10, 0) }]} from={BASE - 24 * HOUR} unit="次" />
    </Panel>
  ),
  asof: () => (
    <Panel title="asof">
      <TimeChart series={daily} asOf kind="line" unit="次" />
    </Panel>
  ),
  bucket: () => (
    <Panel title="bucket">
      <TimeChart series={[{ label: "流量", kind: "bar", points: wave(12, HOUR, 80, 30, 0) }]} bucketMinutes={60} unit="MB" />
    </Panel>
  ),
  tiny: () => (
    <Panel title="tiny">
      <TimeChart series={tiny} kind="line" />
    </Panel>
  ),
  flat: () => (
    <Panel title="flat">
      <TimeChart series={[{ label: "副本", points: wave(10, HOUR, 5, 0, 0) }]} />
    </Panel>
  ),
  single: () => (
    <Panel title="single">
      <TimeChart series={[{ label: "CPU", points: [{ t: BASE, v: 37 }] }]} unit="%" />
    </Panel>
  ),
  empty: () => (
    <Panel title="empty">
      <TimeChart series={[{ label: "CPU", points: [] }]} />
    </Panel>
  ),
  narrow: () => (
    <Panel title="narrow" width={360}>
      <TimeChart series={areas.slice(0, 2)} unit="%" />
    </Panel>
  ),
  sparklines: () => (
    <Panel title="sparklines" width={260}>
      <div className="spark-row">
        <Sparkline points={wave(40, HOUR, 50, 20, 0)} />
      </div>
      <div className="spark-row">
        <Sparkline points={wave(40, HOUR, 50, 20, 1)} color="var(--warn)" fill={false} height={29} />
      </div>
      <div className="spark-row">
        <Sparkline points={[{ t: BASE, v: 1 }]} />
      </div>
      <div className="spark-row">
        <Sparkline points={[]} />
      </div>
    </Panel>
  ),
};
