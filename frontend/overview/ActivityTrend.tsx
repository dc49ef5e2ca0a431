import { useMemo, useState } from "react";
import { TimeChart } from "../widgets/chart";
import type { CardWidget } from "../widgets/cards";
import { spanChoices, spanLabel, trendView, trendWindow } from "./activity-trend";

export interface ActivityTrendProps {
  /** The board's chart widget, when there is one. */
  widget?: CardWidget;
  /** The overview's recent activity entries. */
  activity: readonly unknown[];
  /** Seconds; the end of the window without a chart widget. */
  now: number;
}

/** The monitor row without a usage board: the chart widget's series, or the distribution of recent activity. */
export function ActivityTrend({ widget, activity, now }: ActivityTrendProps) {
  const window = useMemo(() => trendWindow(widget?.data, now), [widget, now]);
  const choices = spanChoices(window.hours);
  const [span, setSpan] = useState(window.hours);
  const s = choices.includes(span) ? span : window.hours;

  const view = useMemo(() => trendView(widget, activity, window, s), [widget, activity, window, s]);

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
        from={view.from}
        to={window.to}
        bucketMinutes={window.bucketMinutes}
      />
    </section>
  );
}
