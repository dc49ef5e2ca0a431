import { useMemo } from "react";
import { TimeChart } from "../chart";
import { cardSeries, chartCardHeight, chartKind, featuredLine, usageLabel } from "./chart";
import { finite, record, text } from "./read";

export function ChartBody({ config, data, compact, viewHeight }: { config: unknown; data: unknown; compact: boolean; viewHeight?: number }) {
  const c = record(config);
  const d = record(data);
  const series = useMemo(() => cardSeries(data), [data]);
  const curve = usageLabel(data);
  const featured = compact ? undefined : featuredLine(config, data);
  return (
    <div className="chart-body">
      {curve ? <div className="chart-curve muted">{curve}</div> : null}
      {featured ? (
        <div className="chart-featured">
          当前 <b>{featured.current}</b>
          {featured.peak ? <span className="muted">{featured.peak}</span> : null}
        </div>
      ) : null}
      <TimeChart
        series={series}
        kind={chartKind(c.kind)}
        unit={text(c.unit)}
        decimals={finite(c.decimals)}
        height={chartCardHeight(compact, viewHeight, config)}
        from={finite(d.from)}
        to={finite(d.to)}
        bucketMinutes={finite(d.usageBucketMinutes)}
      />
    </div>
  );
}
