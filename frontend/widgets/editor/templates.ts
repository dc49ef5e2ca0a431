// The code templates of the widget editor's "载入模板" menu, in menu order. Each is complete
// display code: a function `Widget` that receives `ctx` and draws from it.

export interface CodeTemplate {
  label: string;
  code: string;
}

const lineChart = (kind: "line" | "area" | "bar") => `function Widget({ ctx }) {
  return <ctx.TimeChart series={ctx.lines} kind="${kind}" unit={ctx.unit} height={ctx.height || 210} />;
}
`;

// The usage groups of the home board when there are any, else the chart lines.
const ROWS = `  const rows = ctx.usage.groups.length > 0 ? ctx.usage.groups : ctx.lines;`;

// The value of a number card and a gauge: the newest point of the first line, else the widget's value.
const VALUE = `  const first = ctx.lines[0];
  const last = first && first.points.length > 0 ? first.points[first.points.length - 1] : undefined;
  const value = last ? last.v : ctx.widget.value;`;

export const CODE_TEMPLATES: readonly CodeTemplate[] = [
  { label: "折线图", code: lineChart("line") },
  { label: "面积图", code: lineChart("area") },
  { label: "柱状图", code: lineChart("bar") },
  {
    label: "堆叠柱图",
    code: `function Widget({ ctx }) {
${ROWS}
  const series = rows.map((row) => ({ ...row, kind: "bar", stack: "total" }));
  return <ctx.TimeChart series={series} kind="bar" unit={ctx.unit} height={ctx.height || 220} />;
}
`,
  },
  {
    label: "柱线组合",
    code: `function Widget({ ctx }) {
${ROWS}
  const series = rows.map((row, i) =>
    i === 1 && !ctx.usage.total ? { ...row, kind: "line" } : { ...row, kind: "bar", stack: "total" },
  );
  if (ctx.usage.trend) series.push({ ...ctx.usage.trend, kind: "line", color: ctx.theme.series[0] });
  return <ctx.TimeChart series={series} kind="bar" unit={ctx.unit} height={ctx.height || 230} />;
}
`,
  },
  {
    label: "数字卡片",
    code: `function Widget({ ctx }) {
${VALUE}
  return (
    <div>
      <div style={{ fontSize: 32, fontWeight: 700 }}>
        {ctx.fmt(value)}
        {ctx.unit ? <span className="muted" style={{ fontSize: 14 }}> {ctx.unit}</span> : null}
      </div>
      <ctx.Sparkline points={first ? first.points : []} height={48} />
    </div>
  );
}
`,
  },
  {
    label: "仪表盘",
    code: `function Widget({ ctx }) {
${VALUE}
  return <ctx.Gauge value={value} unit={ctx.unit} label={ctx.title} max={100} />;
}
`,
  },
  {
    label: "明细列表",
    code: `function Widget({ ctx }) {
  const w = ctx.widget || {};
  const list = [w.rows, w.items, w.tasks, w.alerts, w.resources].find((l) => Array.isArray(l)) || ctx.lines;
  const name = (entry, i) => entry.label ?? entry.title ?? entry.name ?? i + 1;
  const value = (entry) => {
    if (entry.value !== undefined) return entry.value;
    if (entry.status !== undefined) return entry.status;
    if (entry.kind !== undefined) return entry.kind;
    const points = entry.points || [];
    return points.length > 0 ? points[points.length - 1].v : "";
  };
  return (
    <div>
      {list.map((entry, i) => (
        <div key={i} style={{ display: "flex", justifyContent: "space-between", padding: 6 }}>
          <span>{name(entry, i)}</span>
          <b>{value(entry)}</b>
        </div>
      ))}
    </div>
  );
}
`,
  },
];
