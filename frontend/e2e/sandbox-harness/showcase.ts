// Well-behaved widgets that use every drawing helper of ctx, for the look in both themes.

import type { HostileCase } from "./hostile";

const T0 = Date.UTC(2026, 2, 6, 16) / 1000; // 3/7 00:00 in UTC+8
const hours = (n: number, f: (i: number) => number) => Array.from({ length: n }, (_, i) => ({ t: T0 + i * 3600, v: f(i) }));

export const showcaseCases: (HostileCase & { height?: number; page?: boolean })[] = [
  {
    name: "chart",
    data: {
      series: [
        { label: "CPU", metric: "cpu_pct", points: hours(24, (i) => 30 + 20 * Math.sin(i / 3)) },
        { label: "内存", metric: "mem_pct", points: hours(24, (i) => 55 + 8 * Math.cos(i / 4)) },
      ],
    },
    code: `function Widget({ ctx }: { ctx: any }) {
  return <ctx.TimeChart series={ctx.lines} kind="line" unit="%" height={ctx.height || 180} />;
}`,
  },
  {
    name: "number",
    data: { spark: hours(24, (i) => 1200 + i * 340 + (i % 5) * 90), metrics: { visits: 123456 } },
    code: `function Widget({ ctx }) {
  return <div>
    <div style={{ fontSize: 32, fontWeight: 700 }}>{ctx.fmt(ctx.metric("visits"))}<span className="muted" style={{ fontSize: 14 }}> 次</span></div>
    <ctx.Sparkline points={ctx.lines[0].points} height={48} />
  </div>;
}`,
  },
  {
    name: "gauge",
    data: { value: 86 },
    code: `function Widget({ ctx }) {
  return <div className="row"><ctx.Gauge value={ctx.widget.value} unit="%" label="磁盘" /><ctx.Gauge value={95} /><ctx.Gauge value={40} /></div>;
}`,
  },
  {
    name: "hours",
    data: {
      hourly: Array.from({ length: 24 }, (_, i) =>
        i % 7 === 3 ? {} : { success: 5 + (i % 4), failed: i % 5 === 0 ? 2 : 0, running: i === 23 ? 1 : 0, queued: i % 6 === 1 ? 1 : 0 },
      ),
    },
    code: `function Widget({ ctx }) { return <ctx.HourBars hourly={ctx.widget.hourly} height={60} />; }`,
  },
  {
    name: "usage",
    data: {
      breakdown: {
        from: T0,
        to: T0 + 23 * 3600,
        step: 3600,
        sources: [
          { project: "a", label: "商城", values: Array.from({ length: 24 }, (_, i) => 10 + (i % 6) * 4) },
          { project: "b", label: "官网", values: Array.from({ length: 24 }, (_, i) => (i % 3 === 0 ? null : 6 + (i % 4))) },
        ],
      },
      series: [{ label: "调用", metric: "calls", counter: "interval", points: hours(24, (i) => 16 + (i % 6) * 4) }],
      usageCurve: "cumulative",
    },
    code: `function Widget({ ctx }) {
  const rows = ctx.usage.groups.map((g) => ({ ...g, kind: "bar", stack: "all" }));
  return <ctx.TimeChart series={[...rows, { ...ctx.usage.trend, kind: "line", color: ctx.theme.series[0] }]} height={200} />;
}`,
  },
  { name: "no-widget", code: `const x = 1;` },
  { name: "throws", code: `function Widget({ ctx }) { throw new Error("坏了 " + ctx.title); }` },
  {
    name: "board",
    page: true,
    data: {
      cards: [
        { label: "在线", value: 12 },
        { label: "告警", value: 1 },
      ],
    },
    code: `function Widget({ ctx }) {
  return <div className="row" data-changed={ctx.widget.changed || 0}>{(ctx.widget.cards || []).map((c) => <div key={c.label} className="notice"><span className="muted">{c.label}</span> <b className="mono">{c.value}</b></div>)}</div>;
}`,
  },
  {
    name: "escapes",
    data: { note: "</script><!--<script>x" },
    code: `// </script><!--<script>
function Widget({ ctx }) { return <p data-outcome={ctx.title + "|" + ctx.unit + "|" + ctx.widget.note}>{"</script>"} {ctx.widget.note}</p>; }`,
  },
];
