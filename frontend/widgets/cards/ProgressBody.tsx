import { formatNumber } from "../../core/format";
import { HourBars } from "./HourBars";
import { countsView, meterView } from "./progress";
import { record, text } from "./read";

function Meter({ config, data }: { config: unknown; data: unknown }) {
  const view = meterView(data, record(config).decimals);
  return (
    <div className="progress-body">
      <div className="progress-head">
        <span className="progress-count">{view.value}</span>
        <small className="muted">/ {view.max}</small>
      </div>
      <div className="progress-bar" role="img" aria-label={`${view.value} / ${view.max}`}>
        <i style={{ width: `${view.fraction * 100}%`, background: "var(--s1)" }} />
      </div>
    </div>
  );
}

function Counts({ data, compact }: { data: unknown; compact: boolean }) {
  const view = countsView(data);
  return (
    <div className="progress-body">
      <div className="progress-head">
        <span className="progress-count">{formatNumber(view.success)}</span>
        <small className="muted">/ {formatNumber(view.total)} 成功</small>
        {view.failed > 0 ? <span className="pill down">{formatNumber(view.failed)} 失败</span> : null}
      </div>
      <div className="progress-bar" role="img" aria-label={view.barLabel}>
        {view.segments.map((s) => (
          <i key={s.status} style={{ width: `${s.width}%`, background: s.color }} />
        ))}
      </div>
      {compact ? null : <HourBars hourly={record(data).hourly} />}
      <div className="progress-foot muted">
        <span>完成率 {view.completion}</span>
        {view.running > 0 ? <span>{formatNumber(view.running)} 运行中</span> : null}
        {view.queued > 0 ? <span>{formatNumber(view.queued)} 排队</span> : null}
      </div>
    </div>
  );
}

/** Value against a maximum when `metric` is configured, else the task counts of the period. */
export function ProgressBody({ config, data, compact }: { config: unknown; data: unknown; compact: boolean }) {
  return text(record(config).metric) ? <Meter config={config} data={data} /> : <Counts data={data} compact={compact} />;
}
