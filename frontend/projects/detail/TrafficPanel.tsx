import { useQueries } from "@tanstack/react-query";
import { Waypoints } from "lucide-react";
import { useState } from "react";
import { api } from "../../core/api";
import { curveLabel, rangeHours, rangeLabel } from "../../core/format";
import type { Topology } from "../../core/types/resource";
import { ChartSkeleton } from "../../core/ui";
import { TimeChart } from "../../widgets/chart";
import { totalText, trafficHeading, trafficPlan, trafficView, type TrafficGroup } from "./traffic";

export interface TrafficPanelProps {
  topology: Topology | null;
  projectId: string;
  range: string;
}

function metricsPath(projectId: string, group: TrafficGroup, range: string, daily: boolean): string {
  const query = new URLSearchParams({ project: projectId, metric: group.metric, range, points: "400", display: daily ? "daily" : "raw" });
  return "/api/metrics?" + query.toString();
}

/** The project's traffic (or requests) per topology group, as totals and one area chart. */
export function TrafficPanel({ topology, projectId, range }: TrafficPanelProps) {
  const [choseRequests, setChoseRequests] = useState(false);
  const plan = trafficPlan(topology, choseRequests);
  const daily = plan?.daily ?? false;
  const answers = useQueries({
    queries: (plan?.groups ?? []).map((group) => ({
      queryKey: ["project", projectId, "traffic", group.metric, daily, range],
      queryFn: ({ signal }: { signal: AbortSignal }) => api.get<unknown>(metricsPath(projectId, group, range, daily), signal),
      refetchInterval: 60_000,
      staleTime: 30_000,
    })),
  });
  if (!plan) return null;

  const { series, ready, axis, interval, bucketMinutes } = trafficView(
    plan,
    answers.map((a) => a.data),
    rangeHours(range),
    Date.now() / 1000,
  );
  const several = plan.groups.length > 1;
  const withPoints = ready.filter((s) => s.points.length > 0);

  return (
    <section className="panel arch-traffic" aria-label={trafficHeading(plan)}>
      <header className="panel-head">
        <h2 className="panel-title">
          <Waypoints size={16} aria-hidden />
          {trafficHeading(plan)}
        </h2>
        {plan.both ? (
          <div className="segmented" role="group" aria-label="曲线类型">
            <button type="button" aria-pressed={!plan.requests} onClick={() => setChoseRequests(false)}>
              流量
            </button>
            <button type="button" aria-pressed={plan.requests} onClick={() => setChoseRequests(true)}>
              请求数
            </button>
          </div>
        ) : null}
      </header>
      {answers.every((a) => a.isPending) ? (
        <ChartSkeleton height={196} />
      ) : (
        <>
          <p className="traffic-line">
            <span className="muted">{daily ? "今日累计 · UTC+8" : "近 " + rangeLabel(range)}</span>
            {plan.groups.map((g, i) => {
              const s = series[i];
              const total = s ? totalText(s.total, plan) : undefined;
              const value = answers[i]?.isError ? "读取失败" : total !== undefined ? total : answers[i]?.isPending ? "加载中…" : "暂无采样";
              return (
                <span key={g.metric + i} className="traffic-total">
                  {several ? <b>{g.name} </b> : null}
                  <b>{value}</b>
                </span>
              );
            })}
            {daily ? (
              <span className="muted">
                {curveLabel(interval ? "interval" : "cumulative", bucketMinutes)}
                {!interval && rangeHours(range) >= 24 ? " · 每日零点重置" : ""}
              </span>
            ) : null}
          </p>
          {interval && withPoints.length === 0 ? <p className="muted traffic-wait">等待下一次采样计算增量</p> : null}
          {withPoints.length > 0 ? (
            <TimeChart
              series={ready.map((s) => ({ label: s.label, points: s.points }))}
              kind="area"
              from={axis.from}
              to={axis.to}
              bucketMinutes={bucketMinutes}
              height={158}
              unit={plan.unit}
              decimals={plan.decimals}
            />
          ) : null}
        </>
      )}
    </section>
  );
}
