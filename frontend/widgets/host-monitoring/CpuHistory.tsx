import { Cpu } from "lucide-react";
import { useMemo, useState } from "react";
import { timeAgo } from "../../core/format";
import { ChartSkeleton } from "../../core/ui";
import { TimeChart } from "../chart";
import { useCpuHistory } from "./cpu-history-query";
import { intervalText, percentText } from "./number-text";
import { cleanPoints } from "./points";
import { reading, type CollectorLike } from "./readings";
import { RangeSwitch } from "./RangeSwitch";
import { MONITOR_RANGES, type MonitorRange } from "./monitor-state";

const text = (v: unknown) => (typeof v === "string" ? v : "");

/** A host's CPU over 1 hour, 24 hours or 7 days, with the current reading and how often it is recorded. */
export function CpuHistory({ collector }: { collector: CollectorLike }) {
  const [range, setRange] = useState<MonitorRange>("24h");
  const metric = text(collector.metricPrefix) + "cpu_pct";
  const query = useCpuHistory(text(collector.projectId), text(collector.id), metric, range);
  const points = useMemo(() => cleanPoints(query.data), [query.data]);
  const series = useMemo(() => [{ label: "CPU", points }], [points]);
  const every = intervalText(collector.interval);

  let body;
  if (points.length > 0) body = <TimeChart series={series} unit="%" decimals={1} height={90} />;
  else if (query.isPending) body = <ChartSkeleton height={90} />;
  else body = <p className="chart-note">{query.isError ? "历史数据加载失败" : "等待首次 CPU 采样"}</p>;

  return (
    <section className="cpu-history" aria-label="CPU 历史">
      <div className="cpu-history-head">
        <span>
          <Cpu size={14} aria-hidden /> CPU 历史 <b>{percentText(reading(collector.lastValues, "cpu_pct"))}</b>
        </span>
        <RangeSwitch ranges={MONITOR_RANGES} value={range} onChange={setRange} label="CPU 历史时间范围" />
      </div>
      {body}
      <p className="cpu-history-foot">
        当前读数 {timeAgo(text(collector.lastRun) || null)}
        {every && ` · 历史每 ${every}记录一次`}
      </p>
    </section>
  );
}
