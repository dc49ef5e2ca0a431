// The texts with which the widget editor and the shared-board editor name the display code,
// kept beside the sandbox that runs it.

export const CODE_TEXTS = {
  heading: "展示代码 · React / SVG",
  placeholder: "留空沿用原组件。选择模板开始，或直接编写 function Widget({ ctx }) { … }",
  extraMetricsHint: "请选择模板或填写 JSX 来展示附加指标。",
  homeCardSummary: "首页置顶卡片 · 独立 JSX",
  homeCardPlaceholder: "function Widget({ ctx }) { return <b>{ctx.fmt(ctx.widget.value)}</b>; }",
  help: [
    "ctx.lines 是图表序列，每条包含 label、metric、points，采样点为 { t, v }，t 是 Unix 秒。ctx.widget 是原组件渲染数据，ctx.title、ctx.unit、ctx.height、ctx.theme 可用于排版。",
    "ctx.TimeChart 支持 line、area、bar。每条序列可指定 kind、color，同名 stack 的柱子叠加。首页用量分组和合计可用 ctx.usage.groups、ctx.usage.total，原始趋势合计用 ctx.usage.trend。还可用 ctx.Sparkline、ctx.Gauge、ctx.HourBars、ctx.fmt。",
    "代码在浏览器隔离环境中运行，请使用采集器提供数据。不要在代码中填写凭证。",
  ],
  boardExplanation: "留空使用默认布局。填写 JSX 后，整页内容由代码绘制，保留 Tervala 顶栏。代码随看板公开，请勿包含密钥。",
  boardLabel: "看板 JSX",
  boardPlaceholder: "function Widget({ ctx }) { return <h1>{ctx.title}</h1>; }",
  boardFields: "ctx.widget 可用字段包括 cards、services、servers、graph 和 logs。支持 React、CSS 和 SVG。",
} as const;
