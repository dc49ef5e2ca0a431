import { ChartLine, ExternalLink, RefreshCw } from "lucide-react";
import { useMemo, type ReactNode } from "react";
import { TimeChart } from "../chart";
import { readingOf } from "./number-text";
import { areaText, consoleHref, fetchedClock, stepOf, stepText, usageTimeLabel, usageTitle, usageTooltipTime } from "./usage-text";
import { scaledPoints, shownMetric, usageMetrics } from "./usage-view-model";

export interface UsageViewProps {
  answer: Readonly<Record<string, unknown>>;
  /** The period asked for ("" when the server chose). */
  requested: string;
  vendor: string;
  metric: string | null;
  onMetric: (metric: string) => void;
  periodSwitch: ReactNode;
  fetching: boolean;
  onRefresh: () => void;
}

/** The usage section of an answer: head, metric buttons, the chosen curve and its notes. */
export function UsageView({ answer, requested, vendor, metric, onMetric, periodSwitch, fetching, onRefresh }: UsageViewProps) {
  const metrics = useMemo(() => usageMetrics(answer), [answer]);
  const shown = shownMetric(metrics, metric);
  const step = stepOf(answer.step);
  const start = readingOf(answer.start);
  const end = readingOf(answer.end);
  const range = (typeof answer.range === "string" && answer.range) || requested;
  const timeLabel = useMemo(() => (start !== undefined && end !== undefined ? usageTimeLabel({ start, end, range }) : undefined), [start, end, range]);
  const tooltipTime = useMemo(() => usageTooltipTime(step), [step]);
  const series = useMemo(() => (shown ? [{ label: shown.label, color: shown.color, points: scaledPoints(shown.points, shown.scale) }] : []), [shown]);
  if (!shown) {
    // An answer without a metric has nothing to draw; say so rather than leave the configure button alone.
    return (
      <>
        {periodSwitch && <div className="resource-usage-head">{periodSwitch}</div>}
        <p className="chart-note">该时段暂无完整数据</p>
      </>
    );
  }

  const title = usageTitle(answer.title, range);
  const facts = [vendor, "北京时间", stepText(step), areaText(answer.area)].filter(Boolean).join(" · ");
  const updated = fetchedClock(answer.fetchedAt);
  const href = consoleHref(answer.console);
  const refreshText = fetching ? "查询中" : updated ? `${updated} 更新` : "";
  return (
    <section className="cdn-usage" aria-label={title} aria-busy={fetching}>
      <div className="resource-usage-head">
        <div className="usage-title">
          <h3>
            <ChartLine size={15} aria-hidden /> {title}
          </h3>
          <p className="muted small">{facts}</p>
        </div>
        {periodSwitch}
        <button
          type="button"
          className="button ghost usage-refresh"
          // The visible text stays part of the name, so voice control finds the button by what it reads.
          aria-label={`刷新用量 ${refreshText}`.trim()}
          disabled={fetching}
          onClick={onRefresh}
        >
          <RefreshCw size={14} className={fetching ? "spin" : undefined} aria-hidden />
          {refreshText}
        </button>
      </div>
      <div className="usage-metrics" role="group" aria-label="选择用量曲线">
        {metrics.map((m) => (
          <button
            key={m.metric}
            type="button"
            aria-pressed={m === shown}
            style={m === shown ? { borderBottomColor: m.color } : undefined}
            onClick={() => onMetric(m.metric)}
          >
            <span className="usage-swatch" style={{ background: m.color }} aria-hidden />
            <span>{m.label}</span>
            <b>{m.valueText}</b>
          </button>
        ))}
      </div>
      {shown.points.length > 0 ? (
        <TimeChart
          series={series}
          height={194}
          from={start}
          to={end}
          timeLabel={timeLabel}
          tooltipTime={tooltipTime}
          unit={shown.scale.unit}
          showAxisUnit
          decimals={shown.scale.decimals}
        />
      ) : (
        <p className="chart-note">该时段暂无完整数据</p>
      )}
      {(step !== undefined || href) && (
        <div className="usage-foot">
          {step !== undefined && <span className="muted small">按域名直接查询 · 近期数据可能有延迟</span>}
          {href && (
            <a className="button ghost" href={href} target="_blank" rel="noopener noreferrer">
              <ExternalLink size={14} aria-hidden /> 管理控制台
            </a>
          )}
        </div>
      )}
    </section>
  );
}
