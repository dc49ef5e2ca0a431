import { useQueries, useQuery } from "@tanstack/react-query";
import { useMemo, type PointerEvent } from "react";
import { Link } from "react-router-dom";
import { ChartSkeleton } from "../../core/ui";
import { TimeChart, type ChartSeries } from "../../widgets/chart";
import { usageValueText } from "../usage/usage-text";
import { healthMetricQuery, healthTrafficBoardQuery } from "./health-queries";
import { useSameList } from "./use-same-list";
import { metricPoints, needsDayBoard, topologySources, trafficSeries, widgetSources, type TrafficRow, type TrafficSource } from "./traffic";

export interface TrafficTrendProps {
  rows: readonly TrafficRow[];
  /** The overview's board, undefined while it loads. */
  board: unknown;
  /** The topology answers, aligned with the rows. */
  topologies: readonly unknown[];
  now: number;
  highlighted: readonly string[] | null;
  onHighlight: (projects: readonly string[] | null) => void;
}

const DAY = 86400;
const mb = (v: number) => usageValueText(v, "MB");

/** Every project's traffic over the last 24 hours, with a list of the projects that previews one on pointing. */
export function TrafficTrend({ rows, board, topologies, now, highlighted, onHighlight }: TrafficTrendProps) {
  const dayBoardNeeded = board !== undefined && needsDayBoard(board);
  const dayBoard = useQuery(healthTrafficBoardQuery(dayBoardNeeded));
  const widgets = dayBoardNeeded ? dayBoard.data : board;

  const sources = useMemo(() => {
    const into = widgetSources(widgets);
    rows.forEach((row, i) => {
      const answer = topologies[i];
      if (answer && typeof answer === "object") topologySources(row.id, (answer as { topology?: unknown }).topology, into);
    });
    return [...into.values()];
  }, [widgets, rows, topologies]);

  const unread = sources.filter((s) => s.points === null);
  const reads = useQueries({ queries: unread.map((s) => healthMetricQuery(s.project, s.metric)) });
  const readPoints = useSameList(reads.map((r) => r.data));
  const filled = useMemo(() => {
    let i = 0;
    return sources.map((s): TrafficSource => (s.points !== null ? s : { ...s, points: metricPoints(readPoints[i++]) }));
  }, [sources, readPoints]);

  const nowSeconds = Math.floor(now / 1000);
  const series = useMemo(() => trafficSeries(rows, filled, nowSeconds, highlighted), [rows, filled, nowSeconds, highlighted]);
  const chart = useMemo<ChartSeries[]>(() => series.map((s) => ({ label: s.label, points: s.points, color: s.color, kind: "line" })), [series]);

  const loading = board === undefined || (dayBoardNeeded && dayBoard.isPending) || reads.some((r) => r.isPending);
  const failed = (dayBoardNeeded && dayBoard.isError) || reads.some((r) => r.isError);
  const anyPoints = series.some((s) => s.points.length > 0);
  const lit = new Set(highlighted ?? []);

  const hover = (id: string) => ({
    onPointerEnter: (e: PointerEvent) => e.pointerType !== "touch" && onHighlight([id]),
    onPointerLeave: (e: PointerEvent) => e.pointerType !== "touch" && onHighlight(null),
    onFocus: () => onHighlight([id]),
    onBlur: () => onHighlight(null),
  });

  return (
    <section className="health-traffic" aria-labelledby="health-traffic-title">
      <div className="health-traffic-head">
        <h2 id="health-traffic-title">项目流量趋势</h2>
        <span className="muted">近 24 小时</span>
      </div>
      {loading ? (
        <ChartSkeleton height={192} />
      ) : anyPoints ? (
        <TimeChart
          series={chart}
          kind="line"
          from={nowSeconds - DAY}
          to={nowSeconds}
          height={192}
          formatValue={mb}
          unit="MB"
          showLegend={false}
          bucketMinutes={60}
        />
      ) : (
        <p className="muted health-traffic-empty">暂无流量采样</p>
      )}
      {series.length > 0 && (
        <ul className="health-traffic-list">
          {series.map((s) => (
            <li key={s.project}>
              <Link
                to={"/projects/" + encodeURIComponent(s.project)}
                title={s.name + " · 查看项目详情"}
                className="health-traffic-item"
                data-related={lit.has(s.project) ? "" : undefined}
                {...hover(s.project)}
              >
                <span className="health-dot" style={{ background: s.color }} aria-hidden />
                <span className="health-traffic-name">{s.name}</span>
                <b>{usageValueText(s.total, "MB")}</b>
              </Link>
            </li>
          ))}
        </ul>
      )}
      {failed && <p className="notice error">部分流量数据加载失败</p>}
    </section>
  );
}
