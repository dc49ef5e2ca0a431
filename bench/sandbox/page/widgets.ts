// Thirty code widgets of the kinds boards carry: charts, numbers with sparklines, gauges.

const T0 = 1_772_800_000;
const points = (n: number, seed: number) => Array.from({ length: n }, (_, i) => ({ t: T0 + i * 300, v: 50 + 30 * Math.sin(i / 7 + seed) + (i % 5) }));

const CODES = [
  `function Widget({ ctx }: { ctx: any }) { return <ctx.TimeChart series={ctx.lines} kind="area" unit={ctx.unit} height={150} />; }`,
  `function Widget({ ctx }) {
    const last = ctx.lines[0].points.at(-1);
    return <div><b style={{ fontSize: 28 }}>{ctx.fmt(last && last.v)}</b> <span className="muted">{ctx.unit}</span><ctx.Sparkline points={ctx.lines[0].points} height={48} /></div>;
  }`,
  `function Widget({ ctx }) { return <ctx.Gauge value={ctx.metric("cpu")} label={ctx.title} />; }`,
];

export interface BenchWidget {
  code: string;
  data: unknown;
  title: string;
}

export const WIDGETS: BenchWidget[] = Array.from({ length: 30 }, (_, i) => ({
  code: CODES[i % CODES.length],
  title: `组件 ${i + 1}`,
  data: {
    series: [
      { label: "CPU", metric: "cpu", points: points(96, i) },
      { label: "内存", metric: "mem", points: points(96, i + 3) },
    ],
  },
}));
