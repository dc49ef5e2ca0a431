import { useMemo, useState } from "react";
import { curveLabel } from "../core/format";
import { TimeChart, type ChartKind, type ChartSeries } from "../widgets/chart";
import type { CardWidget } from "../widgets/cards";
import { activityDistribution, activitySeconds, spanChoices, spanLabel, spanStart, trendWindow } from "./activity-trend";
import { isRecord, num, records, str } from "./read-overview";

export interface ActivityTrendProps {
  /** The board's chart widget, when there is one. */
  widget?: CardWidget;
  /** The overview's recent activity entries. */
  activity: readonly unknown[];
  /** Seconds; the end of the window without a chart widget. */
  now: number;
}

const KINDS: readonly string[] = ["line", "area", "bar"];

/** The monitor row without a usage board: the chart widget's series, or the distribution of recent activity. */
export function ActivityTrend({ widget, activity, now }: ActivityTrendProps) {
  const window = useMemo(() => trendWindow(widget?.data, now), [widget, now]);
  const choices = spanChoices(window.hours);
  const [span, setSpan] = useState(window.hours);
  const s = choices.includes(span) ? span : window.hours;

  const view = useMemo(() => {
    if (!widget) {
      const times = activity.map((a) => activitySeconds(isRecord(a) ? a.at : undefined));
      return {
        title: "近期动态分布",
        note: `按最近 ${activity.length} 条动态统计`,
        series: [{ label: "近期动态", points: activityDistribution(times, window.to, s), kind: "bar" as const }],
        kind: "bar" as ChartKind,
        unit: "条",
        height: 213,
      };
    }
    const config = isRecord(widget.config) ? widget.config : {};
    const data = isRecord(widget.data) ? widget.data : {};
    const start = spanStart(window, s);
    const series: ChartSeries[] = records(data.series).map((x, i) => ({
      label: str(x.label) || str(x.metric) || `#${i + 1}`,
      color: str(x.color) || undefined,
      counter: str(x.counter) || undefined,
      points: records(x.points).flatMap((p) => {
        const t = num(p.t);
        const v = num(p.v);
        return t !== undefined && v !== undefined && t >= start ? [{ t, v }] : [];
      }),
    }));
    const curve = str(data.usageCurve);
    return {
      title: str(widget.title) + (curve ? ` · ${curveLabel(curve, window.bucketMinutes)}` : ""),
      note: undefined,
      series,
      kind: (KINDS.includes(str(config.kind)) ? config.kind : "area") as ChartKind,
      unit: str(config.unit),
      decimals: num(config.decimals),
      height: num(isRecord(config.view) ? config.view.height : undefined) ?? 213,
    };
  }, [widget, activity, window, s]);

  return (
    <section className="panel overview-trend" aria-label={view.title || "动态趋势"}>
      <header className="overview-panel-head">
        <h2>{view.title}</h2>
        {view.note ? <span className="muted">{view.note}</span> : null}
        <div className="seg" role="group" aria-label="时间范围">
          {choices.map((h) => (
            <button key={h} type="button" aria-pressed={h === s} onClick={() => setSpan(h)}>
              {spanLabel(h)}
            </button>
          ))}
        </div>
      </header>
      <TimeChart
        series={view.series}
        kind={view.kind}
        unit={view.unit}
        decimals={view.decimals}
        height={view.height}
        from={window.to - s * 3600}
        to={window.to}
        bucketMinutes={window.bucketMinutes}
      />
    </section>
  );
}
